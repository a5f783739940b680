#include "model/project.h"

#include "platform/notifier.h"
#include "platform/text_format.h"

namespace vexa::model {

TMyRec& Project::AddNodeToList(const TMyRec& D, int presetTag)
{
    TMyRec n; // a fresh node starts zeroed
    n.ValueType = TMyValueType::vtNone;
    n.Text = D.Text;
    n.ImageIndex = D.ImageIndex;
    n.Id = D.Id + QString::number(++PicIdCount);
    n.TaskID = PicIdCount;
    n.OriginalImageFileName = D.OriginalImageFileName;
    n.ImageFileName = D.ImageFileName;

    // The fixed sets of presets 9 to 11 are walked in list order.
    applyPresetRule(n, presetTag, pictures.size(), PresetDraw::NewItem);
    n.PictureDelay = kSecond;
    n.TransitionDelay = kSecond;

    n.TextTransitionMode = D.TextTransitionMode;
    n.ImageSizeW = D.ImageSizeW;
    n.ImageSizeH = D.ImageSizeH;
    n.ImageFormat = D.ImageFormat;
    n.VideoShowLogo = true;

    n.isVideo = D.isVideo;
    n.VideoBufferFileName = D.VideoBufferFileName;
    n.isVariableFrameRate = D.isVariableFrameRate;
    n.NeedConvert = D.NeedConvert;
    n.hasConverted = D.hasConverted;
    n.hasConvertedFileName = D.hasConvertedFileName;

    if (n.isVideo) {
        // A clip keeps its own length and the zero transition the intake gave it.
        n.VideoFrameRate = D.VideoFrameRate;
        n.PictureDelay = D.PictureDelay;
        n.TransitionDelay = D.TransitionDelay;
        n.hasAudio = D.hasAudio;
        n.keepAudio = D.keepAudio;
        n.Volume = D.Volume;
        n.Volume0 = D.Volume0;
        n.AspectRatio = D.AspectRatio;
        n.ReadVideoFrameRate = D.ReadVideoFrameRate;
        n.VideoAudioDuration = D.VideoAudioDuration;
        n.VideoAudioChannels = D.VideoAudioChannels;
        n.VideoRotateNeeded = D.VideoRotateNeeded;
        // The turn the probe found for the rotation tag, not always a quarter clockwise.
        if (n.VideoRotateNeeded)
            n.VideoRotateMode = D.VideoRotateMode;
        n.VideoAddEffect = kClipFadeInEffect;
    }

    n.CutImageMode = D.CutImageMode;
    n.CutX = D.CutX;
    n.CutY = D.CutY;
    n.CutWidth = D.CutWidth;
    n.CutHeight = D.CutHeight;
    n.CutRotateMode = 0;
    return pictures.append(std::move(n));
}

TMyRec& Project::AddMusicNodeToList(const TMyRec& D)
{
    TMyRec n;
    n.ValueType = TMyValueType::vtButton;
    n.Text = D.Text;
    n.ImageIndex = D.ImageIndex;
    n.Id = D.Id + QString::number(++MusicIdCount);
    n.OriginalImageFileName = D.OriginalImageFileName;
    n.ImageFileName = D.ImageFileName;
    n.PictureDelay = 3 * kSecond;
    n.TransitionDelay = kSecond;
    n.MusicDuration = D.MusicDuration;
    n.MusicFormat = D.MusicFormat;
    n.LrcFileName = D.LrcFileName;
    n.LrcFileNameText = D.LrcFileNameText;
    n.LrcTextProperty = D.LrcTextProperty;
    n.LrcFrameWidth = D.LrcFrameWidth;
    return music.append(std::move(n));
}

void Project::RemoveImageFromList(int position, platform::Notifier* notifier)
{
    const TMyRec* item = pictures.at(position);
    if (!item)
        return;
    if (TMyRec* follower = pictures.at(position + 1); follower && !follower->isVideo) {
        follower->TransitionDelay = kFirstEntry;
        pictures.touch(position + 1);
    }
    if (notifier) {
        // People count files from 1.
        notifier->warn(platform::formatText(
            QStringLiteral("加载文档中的第 %d 个文件“%s”时出错，可能是该文档保存时出现异常导致。%s"
                           "现已从列表中剔除了此文件，您需要重新添加它到列表。"),
            {position + 1, item->Text, QStringLiteral("\n\n")}));
    }
    pictures.remove(position);
    DocumentItemDropped = true;
    ProjectModified = true;
    updateStatus();
}

namespace {

// The item that becomes first (n) takes the short entry; the former first (f)
// takes n's transition. The display times shift by 0.2 s so the total stays;
// a clip's display time is its stream length and is never shifted.
void exchangeFirstEntry(TMyRec& n, TMyRec& f)
{
    f.TransitionDelay = n.TransitionDelay;
    n.TransitionDelay = kFirstEntry;
    if (n.PictureDelay >= 2 * kFirstEntry && !n.isVideo)
        n.PictureDelay -= kFirstEntry;
    if (!f.isVideo)
        f.PictureDelay += kFirstEntry;
}

} // namespace

void Project::ChangeListItem(int selected, int inserted)
{
    // A drop onto its own place changes nothing (the first-entry exchange
    // would otherwise be made without the move).
    if (!pictures.contains(selected) || !pictures.contains(inserted) || selected == inserted)
        return;
    if (inserted < selected) {
        if (inserted == 0) {
            exchangeFirstEntry(*pictures.at(selected), *pictures.at(0));
            pictures.touch(0);
        }
        pictures.move(selected, inserted);
    } else {
        if (pictures.size() > 1 && selected == 0) {
            exchangeFirstEntry(*pictures.at(1), *pictures.at(0));
            pictures.touch(1);
        }
        pictures.move(selected, inserted);
    }
    ProjectModified = true;
    updateStatus();
}

TMyRec* Project::GetTaskNode(int taskId)
{
    for (TMyRec& item : pictures)
        if (item.TaskID == taskId)
            return &item;
    return nullptr;
}

void Project::updateStatus()
{
    scanPictureList(pictures, PicPram, timeline);
    GetMusicPara(music, PicPram, timeline);
    if (onStatusChanged)
        onStatusChanged();
}

} // namespace vexa::model
