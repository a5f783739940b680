/*
 * Builds a hint dialog with an icon, read-only wrapped text, a tick box and one button, and runs
 * it through showHintDialog. When the dialog finishes with the box ticked, the hint's key is
 * written through the dialog's own SettingsStore value. That value is initialised from the
 * caller's store, and showHintDialog consults the caller's store to skip suppressed hints before
 * any dialog is built.
 */
#include "window/hint_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vexa::app {

namespace {

constexpr int kVisibleLines = 5;

} // namespace

HintDialog::HintDialog(const QString& title, const QString& texts, const QString& key, const SettingsStore& store,
                       QWidget* parent)
    : QDialog(parent), store_(store)
{
    setObjectName(QStringLiteral("frmHint"));
    setWindowTitle(title);
    resize(460, 169);

    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);

    auto* memo = new QPlainTextEdit(texts, this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines are counted by newlines, so long lines that wrap are not counted. Text with five
    // newlines has 6 lines, which is more than 5, so the vertical bar is always on; four newlines
    // keep it off.
    memo->setVerticalScrollBarPolicy(texts.count(QLatin1Char('\n')) + 1 > kVisibleLines ? Qt::ScrollBarAlwaysOn
                                                                                         : Qt::ScrollBarAlwaysOff);

    chkNoMore_ = new QCheckBox(QStringLiteral("我已经知道，下次不用再提示"), this);
    chkNoMore_->setObjectName(QStringLiteral("chkNoMore"));
    auto* btnOK = new QPushButton(QStringLiteral("知道了"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(memo, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkNoMore_);
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // However the hint is closed, a ticked box means "do not show it again".
    connect(this, &QDialog::finished, this, [this, key] {
        if (chkNoMore_->isChecked())
            store_.suppressHint(key);
    });
}

bool showHintDialog(QWidget* parent, const QString& title, const QString& texts, const QString& key,
                    const SettingsStore& store)
{
    // A suppressed hint returns false without building the dialog. Otherwise the dialog runs
    // modally and the result is true, whatever was ticked.
    if (store.hintSuppressed(key))
        return false;
    HintDialog dialog(title, texts, key, store, parent);
    dialog.exec();
    return true;
}

} // namespace vexa::app
