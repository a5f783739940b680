#pragma once

#include <vector>

#include "model/media_list.h"

namespace vexa::platform { class Notifier; }

namespace vexa::model {

class Project;

// The clear and remove commands of the lists. Each asks its question through
// the notifier (No changes nothing) and returns true when it changed the
// project. None runs while a conversion is going.
bool clearAllPictures(Project& project, platform::Notifier& notifier);
bool clearAllMusic(Project& project, platform::Notifier& notifier);
bool clearAll(Project& project, platform::Notifier& notifier);

// Removes the selected picture-list items (positions as the picture window
// reports them), then re-fits the length when automatic adjustment is on.
bool removeSelectedPictures(Project& project, std::vector<int> selected,
                            platform::Notifier& notifier);
bool removeSelectedMusic(Project& project, std::vector<int> selected,
                         platform::Notifier& notifier);
// The remove button of one picture-list row: "您确定要移除此图片（或视频）吗？",
// then the automatic re-fit.
bool removePictureItem(Project& project, int position, platform::Notifier& notifier);
// The remove icon of one music row: "您确定要移除音乐文件 “ %s ” 吗？".
bool removeMusicItem(Project& project, int position, platform::Notifier& notifier);
// Music rows dragged onto the row at `target`: they keep their order and land
// before or after it as `where` says. Refused while a conversion runs; true
// when the order changed.
bool moveMusicItems(Project& project, std::vector<int> positions, int target, DropPosition where);

} // namespace vexa::model
