/*
 * Runs the header or trailer page of the decorations dialog. The page keeps its own copy of the
 * segment plus the chosen path. Every change of tick, kind, file or layers goes through refresh(),
 * which sets the enabled buttons and redraws the preview from that copy. stored() turns the page
 * into the segment to keep, probing a clip for its length, rate and shape. File picking and the
 * picture editor are left to the two callbacks the owner passes in.
 */
#include "window/decoration_segment_page.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/clip_probe.h"
#include "shell/media_file_kinds.h"
#include "shell/text_table.h"
#include "window/decoration_previews.h"
#include "window/named_widgets.h"

namespace vexa::app {

namespace {

// Fills %1 with Header or Trailer; "edt%1File" becomes "edtHeaderFile" or "edtTrailerFile".
QString controlName(SegmentPage::Which which, const char* part)
{
    return QLatin1String(part).arg(which == SegmentPage::Header ? QStringLiteral("Header") : QStringLiteral("Trailer"));
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

SegmentPage::SegmentPage(Which which, const model::SegmentDecoration& segment, QSize outputFrame,
                         FileChooser chooseFile, EditRequest onEdit, platform::Notifier& notifier, QWidget* parent)
    : QWidget(parent), which_(which), segment_(segment), file_(segment.file), outputFrame_(outputFrame),
      chooseFile_(std::move(chooseFile)), notifier_(notifier)
{
    const bool header = which == Header;
    group_ = new QGroupBox(langText("Selectfrm", header ? "AddHeaderGroup" : "AddTrailerGroup"), this);
    group_->setObjectName(controlName(which, "gb%1"));
    group_->setCheckable(true);
    // Ticked only if the segment was on and its file still exists; a missing file opens the page
    // unticked.
    group_->setChecked(segment.enabled && QFileInfo(segment.file).isFile());

    // The kind is kept as stored; only pictures are offered for now.
    auto* kindGroup = new QGroupBox(langText("Selectfrm", header ? "HeaderKind" : "TrailerKind"), group_);
    kindGroup->setObjectName(controlName(which, "gb%1Kind"));
    pictureKind_ = new QRadioButton(langText("Selectfrm", header ? "PictureHeader" : "PictureTrailer"), kindGroup);
    pictureKind_->setObjectName(controlName(which, "rb%1Picture"));
    clipKind_ = new QRadioButton(langText("Selectfrm", header ? "ClipHeader" : "ClipTrailer"), kindGroup);
    clipKind_->setObjectName(controlName(which, "rb%1Clip"));
    (segment.isClip() ? clipKind_ : pictureKind_)->setChecked(true);
    auto* kinds = new QHBoxLayout(kindGroup);
    kinds->addWidget(pictureKind_);
    kinds->addWidget(clipKind_);
    kindGroup->hide();

    fileName_ = new QLineEdit(QFileInfo(file_).fileName(), group_);
    fileName_->setObjectName(controlName(which, "edt%1File"));
    fileName_->setReadOnly(true);
    auto* browseButton = button(group_, controlName(which, "btn%1Browse"), langText("Selectfrm", "Browse"));
    edit_ = button(group_, controlName(which, "btn%1Edit"), langText("Selectfrm", "Edit"));
    remove_ = button(group_, controlName(which, "btn%1Remove"), langText("Selectfrm", "Remove"));

    seconds_ = new QSpinBox(group_);
    seconds_->setObjectName(header ? QStringLiteral("sedtHeader") : QStringLiteral("sedtTrailer"));
    seconds_->setRange(kShortestSegmentSeconds, kLongestSegmentSeconds);
    // Converts to whole seconds, truncating. An out-of-range value falls back to 5; for example, a
    // stored 0 or 150 seconds shows 5.
    const qint64 stored = segment.duration / model::kSecond;
    seconds_->setValue(stored >= kShortestSegmentSeconds && stored <= kLongestSegmentSeconds ? int(stored) : 5);

    soundFlag_ = new QCheckBox(group_);
    soundFlag_->setObjectName(header ? QStringLiteral("chkHeaderMute") : QStringLiteral("chbTrailerMute"));
    soundFlag_->setChecked(segment.soundFlag);

    preview_ = new QLabel(group_);
    preview_->setObjectName(controlName(which, "img%1"));
    // The preview label is a fixed 320 by 180.
    preview_->setFixedSize(320, 180);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setStyleSheet(QStringLiteral("background: black;"));

    auto* grid = new QGridLayout(group_);
    grid->addWidget(kindGroup, 0, 0, 1, 5);
    grid->addWidget(label(group_, header ? "lblHeaderFile" : "lblTrailerFile",
                          langText("Selectfrm", header ? "HeaderFile" : "TrailerFile")), 1, 0);
    grid->addWidget(fileName_, 1, 1);
    grid->addWidget(browseButton, 1, 2);
    grid->addWidget(edit_, 1, 3);
    grid->addWidget(remove_, 1, 4);
    grid->addWidget(label(group_, header ? "lblHeaderTime" : "lblTrailerTime",
                          langText("Selectfrm", header ? "HeaderTime" : "TrailerTime")), 2, 0);
    grid->addWidget(seconds_, 2, 1, Qt::AlignLeft);
    grid->addWidget(soundFlag_, 3, 0, 1, 5);
    grid->addWidget(preview_, 4, 0, 1, 5, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addStretch(1);

    connect(group_, &QGroupBox::toggled, this, [this] { refresh(); });
    connect(clipKind_, &QRadioButton::toggled, this, [this] {
        // A file of the other kind does not stay.
        if (!file_.isEmpty() && (clipKind() ? !isClipFileName(file_) : !isPictureFileName(file_)))
            setFile({});
        refresh();
    });
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(remove_, &QPushButton::clicked, this, [this] { setFile({}); });
    // The callback is moved into the lambda, which owns it from then on, and it is handed the Edit
    // button.
    connect(edit_, &QPushButton::clicked, this, [this, onEdit = std::move(onEdit)] { onEdit(edit_); });
    // Sets buttons and preview to match the starting state.
    refresh();
}

bool SegmentPage::clipKind() const
{
    return clipKind_->isChecked();
}

bool SegmentPage::fileExists() const
{
    // An empty path or a directory never counts as an existing file.
    return !file_.isEmpty() && QFileInfo(file_).isFile();
}

void SegmentPage::setFile(const QString& path)
{
    file_ = path;
    fileName_->setText(QFileInfo(path).fileName());
    refresh();
}

void SegmentPage::browse()
{
    // Asks for a file of the current kind; an empty answer leaves the current file as it is.
    const QString chosen = chooseFile_(clipKind());
    if (chosen.isEmpty())
        return;
    const bool rightKind = clipKind() ? isClipFileName(chosen) : isPictureFileName(chosen);
    // A file of the wrong kind clears the current file instead of keeping the old one.
    setFile(rightKind ? chosen : QString());
}

void SegmentPage::refresh()
{
    const bool clip = clipKind();
    // Edit needs a ticked group, an existing file and the picture kind. The seconds box is off for
    // clips, because a clip lasts its own length.
    const bool usable = group_->isChecked() && fileExists();
    edit_->setEnabled(usable && !clip);
    remove_->setEnabled(usable);
    seconds_->setEnabled(!clip);
    soundFlag_->setText(clip ? langText("Selectfrm", "VideoMate") : langText("Selectfrm", "FromHeader"));
    // The trailer's switch matters only for a clip's own sound.
    soundFlag_->setVisible(which_ == Header || clip);

    QImage picture;
    // The preview uses the page's current file with the segment copy's layers, so a new file or
    // layers from setLayers() show at once.
    if (usable && !clip) {
        model::SegmentDecoration shown = segment_;
        shown.file = file_;
        picture = segmentPreview(shown, outputFrame_, notifier_);
    }
    // No picture means a clip, an unusable file or a failed load; each case leaves the label
    // empty.
    if (picture.isNull())
        preview_->clear();
    else
        preview_->setPixmap(QPixmap::fromImage(
            picture.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void SegmentPage::setLayers(const QString& texts, const QString& stickers, const QString& edge)
{
    segment_.texts = texts;
    segment_.stickers = stickers;
    segment_.edge = edge;
    // Redraws the preview with the new layers.
    refresh();
}

model::SegmentDecoration SegmentPage::stored() const
{
    model::SegmentDecoration s = segment_;
    s.kind = clipKind() ? model::SegmentDecoration::Clip : model::SegmentDecoration::Picture;
    // The path is kept as chosen: its case matters on this file system.
    s.file = file_;
    if (file_.isEmpty()) {
        s.texts.clear();
        s.stickers.clear();
        s.edge.clear();
    }
    // The switch is read even when it is hidden.
    s.soundFlag = soundFlag_->isChecked();
    s.enabled = group_->isChecked() && fileExists();
    // A segment that is off keeps its kind, file and layers but gets a duration of 0.
    if (!s.enabled) {
        s.duration = 0;
        return s;
    }
    if (!s.isClip()) {
        // For example, 7 seconds is stored as 7 * model::kSecond.
        s.duration = seconds_->value() * model::kSecond;
        return s;
    }
    // A clip lasts its own length and plays at its own rate and shape; a
    // clip without sound has none to keep.
    model::TMyRec clip;
    // If the clip cannot be probed, the segment is stored as off with a duration of 0.
    if (!model::probeClip(clip, file_, notifier_)) {
        s.enabled = false;
        s.duration = 0;
        return s;
    }
    s.duration = clip.PictureDelay;
    // A clip without sound always gets the flag set; otherwise the box decides.
    s.soundFlag = !clip.hasAudio || soundFlag_->isChecked();
    s.clipRate = static_cast<double>(clip.VideoFrameRate);
    s.clipAspect = clip.AspectRatio;
    return s;
}

} // namespace vexa::app
