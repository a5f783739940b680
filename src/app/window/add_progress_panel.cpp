/*
 * Drives the panel shown while a batch of files loads. start() sets the text, sizes the gauge to
 * the file count, re-enables the cancel button and shows the panel. setFileText() and advance()
 * then report each file, and finish() clears the text and hides the panel.
 */
#include "window/add_progress_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace vexa::app {

AddProgressPanel::AddProgressPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlAddProgress"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("lblAddProgress"));
    text_->setMinimumWidth(200);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("gaugeAdd"));
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("btnCancelAdd"));
    layout->addWidget(text_, 1);
    layout->addWidget(gauge_, 1);
    layout->addWidget(cancel_);
    // The button disables itself before emitting, so a batch gets one cancelled() signal until
    // start() enables the button again.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancel_->setEnabled(false);
        emit cancelled();
    });
    // The panel stays hidden until start().
    hide();
}

void AddProgressPanel::start(const QString& text, int fileCount)
{
    text_->setText(text);
    // A count of zero or less still gives a range of 0 to 1, so the gauge never gets the
    // equal-bounds busy look.
    gauge_->setRange(0, std::max(fileCount, 1));
    gauge_->setValue(0);
    cancel_->setEnabled(true);
    show();
}

void AddProgressPanel::setFileText(const QString& text)
{
    text_->setText(text);
}

void AddProgressPanel::advance()
{
    // Capped at the maximum, so extra calls leave the gauge full instead of out of range.
    gauge_->setValue(std::min(gauge_->value() + 1, gauge_->maximum()));
}

void AddProgressPanel::finish()
{
    text_->clear();
    hide();
}

} // namespace vexa::app
