#pragma once

#include <QDialog>
#include <vector>

#include "shell/settings_store.h"
#include "shell/tutorial_pages.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vexa::app {

// The picture tutorial (`TfrmHelp`): one page at a time, a picture of the
// window with its caption. A click on the picture or "下一页" goes on,
// "上一页" back; going on from the last page closes the window. When
// "以后不再显示" is ticked at closing, the tutorial is not shown at start any
// more; the box is not offered when the user asked for the tutorial.
class TutorialWindow : public QDialog {
    Q_OBJECT
public:
    TutorialWindow(std::vector<TutorialPage> pages, bool offerNotAgain, SettingsStore store,
                   QWidget* parent = nullptr);

    int page() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    void next();
    void previous();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int page);
    void fitPicture();

    std::vector<TutorialPage> pages_;
    SettingsStore store_;
    bool offerNotAgain_;
    int page_ = 0;
    QPixmap picture_;
    QLabel* pictureLabel_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* counter_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QCheckBox* notAgain_ = nullptr;
};

} // namespace vexa::app
