#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vexa::app {

// The panel shown while a batch of files loads: what is being loaded, a
// gauge, and "取消", which keeps what has loaded and drops the rest.
class AddProgressPanel : public QFrame {
    Q_OBJECT
public:
    explicit AddProgressPanel(QWidget* parent = nullptr);

    // Shows the panel for `fileCount` files with its opening text.
    void start(const QString& text, int fileCount);
    void setFileText(const QString& text);
    void advance();
    void finish();

signals:
    void cancelled();

private:
    QLabel* text_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace vexa::app
