/*
 * Runs the more-settings dialog over a copy of the current decorations, with five tabs: header,
 * trailer, video edge, background and watermark. Header and trailer are SegmentPage widgets. Edge
 * and watermark pages each hold one button that sends the whole stored() state to the context's
 * editOnPicture callback and takes back the edited layers. The background page keeps its file and
 * colour in members. stored() gathers all pages into one Decorations value built on current_.
 */
#include "window/decorations_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "overlay/colour_ref.h"
#include "platform/notifier.h"
#include "shell/decoration_messages.h"
#include "shell/media_file_kinds.h"
#include "shell/text_table.h"
#include "window/decoration_previews.h"
#include "window/decoration_segment_page.h"
#include "window/dialog_buttons.h"

namespace vexa::app {

namespace {

// Red goes in the low byte; for example, (0, 128, 255) gives 0xFF8000.
model::ColourRef colourRefOf(const QColor& c)
{
    return model::ColourRef(c.red()) | model::ColourRef(c.green()) << 8 | model::ColourRef(c.blue()) << 16;
}

QPushButton* pageButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A page holding one button that lays its decoration out on a picture.
QWidget* buttonPage(QWidget* parent, QPushButton* button)
{
    auto* page = new QWidget(parent);
    button->setParent(page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

// The background group's heights with and without a picture to show.
constexpr int kBackgroundGroupWithPicture = 351;
// refreshBackground() switches the group between these heights, so an empty group does not keep
// the preview's space.
constexpr int kBackgroundGroupEmpty = 55;

} // namespace

// Edge is offered only in scene mode 0, and background needs show mode other than 2 as well.
// Watermark is always offered, while header and trailer never are here. For example, scene 0 with
// show mode 2 offers edge and watermark.
bool DecorationsDialog::pageOffered(int page, int sceneMode, int showMode)
{
    switch (page) {
    case EdgePage:
        return sceneMode == 0;
    case BackgroundPage:
        return sceneMode == 0 && showMode != 2;
    case WatermarkPage:
        return true;
    default:
        return false;
    }
}

std::array<bool, 5> DecorationsDialog::switchesByPage(const model::Decorations& d)
{
    // One flag per page, in tab order.
    return {d.header.enabled, d.trailer.enabled, d.videoEdgeEnabled, d.backgroundEnabled, d.hasWatermark()};
}

DecorationsDialog::DecorationsDialog(const model::Decorations& current, const Context& context,
                                     const SettingsStore& store, int page, platform::Notifier& notifier,
                                     QWidget* parent)
    : QDialog(parent), current_(current), context_(context), store_(store), notifier_(notifier),
      backgroundFile_(current.backgroundFile), colour_(current.backgroundColour)
{
    setObjectName(QStringLiteral("frmMoreSet"));
    setWindowTitle(langText("Selectfrm", "MoreFrmCaption"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pcMoreSet"));

    // Both segment pages share these callbacks, so file choosing and picture editing go through
    // this dialog.
    const auto edit = [this](QPushButton* button) { editOnPicture(button); };
    const auto choose = [this](bool clip) { return chooseSegmentFile(clip); };
    header_ = new SegmentPage(SegmentPage::Header, current.header, context.outputFrame, choose, edit, notifier, tabs_);
    trailer_ = new SegmentPage(SegmentPage::Trailer, current.trailer, context.outputFrame, choose, edit, notifier, tabs_);
    tabs_->addTab(header_, langText("Selectfrm", "Header"));
    tabs_->addTab(trailer_, langText("Selectfrm", "Trailer"));
    tabs_->addTab(edgePage(), langText("Selectfrm", "FrameCaption"));
    tabs_->addTab(backgroundPage(), langText("Selectfrm", "BGCaption"));
    tabs_->addTab(watermarkPage(), langText("Selectfrm", "LogoCaption"));

    // The header and trailer pages show only when asked for; a page the
    // template does not offer is not opened, the first one shown is.
    const bool segmentAsked = page == HeaderPage || page == TrailerPage;
    // Tab indexes equal the page values because the tabs were added in that order.
    for (int p = HeaderPage; p <= WatermarkPage; ++p)
        tabs_->setTabVisible(p, (segmentAsked && p == page) || pageOffered(p, context.sceneMode, context.showMode));
    // Tries the asked page, then edge, background and watermark. Watermark is always visible, so
    // some tab is always chosen; for example, asking for the edge in scene mode 1 opens the
    // watermark.
    for (int p : {page, int(EdgePage), int(BackgroundPage), int(WatermarkPage)})
        if (p >= HeaderPage && p <= WatermarkPage && tabs_->isTabVisible(p)) {
            tabs_->setCurrentIndex(p);
            break;
        }

    QDialogButtonBox* buttons = okCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    resize(560, 480);
}

QWidget* DecorationsDialog::edgePage()
{
    auto* button = pageButton(this, "btnSetVideoEdge", langText("Selectfrm", "SelectFrame"));
    connect(button, &QPushButton::clicked, this, [this, button] { editOnPicture(button); });
    return buttonPage(tabs_, button);
}

QWidget* DecorationsDialog::watermarkPage()
{
    auto* button = pageButton(this, "btnSetWaterMark", langText("Selectfrm", "SetLogo"));
    connect(button, &QPushButton::clicked, this, [this, button] { editOnPicture(button); });
    return buttonPage(tabs_, button);
}

QWidget* DecorationsDialog::backgroundPage()
{
    auto* page = new QWidget(tabs_);
    gbBG_ = new QGroupBox(langText("Selectfrm", "UseBG"), page);
    gbBG_->setObjectName(QStringLiteral("gbBG"));
    gbBG_->setCheckable(true);
    // Ticked only if the background was on and its file still exists.
    gbBG_->setChecked(current_.backgroundEnabled && QFileInfo(backgroundFile_).isFile());
    backgroundName_ = new QLineEdit(QFileInfo(backgroundFile_).fileName(), gbBG_);
    backgroundName_->setObjectName(QStringLiteral("edtBGFile"));
    backgroundName_->setReadOnly(true);
    auto* browse = pageButton(gbBG_, "btnBGBrowse", langText("Selectfrm", "Browse"));
    backgroundRemove_ = pageButton(gbBG_, "btnBGRemove", langText("Selectfrm", "Remove"));
    backgroundPreview_ = new QLabel(gbBG_);
    backgroundPreview_->setObjectName(QStringLiteral("imgBG"));
    backgroundPreview_->setFixedSize(480, 270);
    backgroundPreview_->setAlignment(Qt::AlignCenter);
    auto* grid = new QGridLayout(gbBG_);
    grid->addWidget(backgroundName_, 0, 0);
    grid->addWidget(browse, 0, 1);
    grid->addWidget(backgroundRemove_, 0, 2);
    grid->addWidget(backgroundPreview_, 1, 0, 1, 3, Qt::AlignCenter);
    grid->setColumnStretch(0, 1);

    auto* colourGroup = new QGroupBox(langText("Selectfrm", "BGColour"), page);
    colourGroup->setObjectName(QStringLiteral("gbBGColor"));
    btnColor_ = pageButton(colourGroup, "btnColor", langText("Selectfrm", "SetBGColour"));
    auto* colourRow = new QHBoxLayout(colourGroup);
    colourRow->addWidget(btnColor_);
    colourRow->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gbBG_);
    layout->addWidget(colourGroup);
    layout->addStretch(1);

    connect(gbBG_, &QGroupBox::toggled, this, [this] { refreshBackground(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        // A cancelled dialog keeps the current file, and a non-picture clears it.
        const QString chosen = chooseFile(defaultPicturesFolder(), pictureFileFilter());
        if (!chosen.isEmpty())
            setBackgroundFile(isPictureFileName(chosen) ? chosen : QString());
    });
    connect(backgroundRemove_, &QPushButton::clicked, this, [this] { setBackgroundFile({}); });
    connect(btnColor_, &QPushButton::clicked, this, &DecorationsDialog::chooseColour);
    refreshBackground();
    // showColour() needs btnColor_, created above.
    showColour();
    return page;
}

QString DecorationsDialog::chooseFile(const QString& folder, const QString& filter)
{
    QFileDialog dialog(this, QString(), folder, filter);
    dialog.setObjectName(QStringLiteral("dlgOpenDecoration"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancel or an empty selection returns an empty string, which callers take as nothing
    // chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DecorationsDialog::chooseSegmentFile(bool clip)
{
    const QString filter =
        clip ? extensionFileFilter(langText("Dialog", "AllSupportedFile"), clipExtensions()) : pictureFileFilter();
    const QString chosen = chooseFile(context_.pictureFolder, filter);
    if (!chosen.isEmpty()) {
        // Saves the folder with a trailing slash under "HOD", only after a successful choice, so
        // the next dialog starts there.
        context_.pictureFolder = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
        store_.SaveOptionsToINI(QStringLiteral("HOD"), context_.pictureFolder);
    }
    return chosen;
}

void DecorationsDialog::editOnPicture(QPushButton* button)
{
    // The decorations are laid out on a picture of the list.
    if (context_.pictureCount == 0) {
        notifier_.warn(addPicturesFirstText(button->text()));
        return;
    }
    if (!context_.editOnPicture)
        return;
    // The page that holds the button says what is laid out.
    int page = tabs_->currentIndex();
    // The tab whose widget contains the button decides the page; the current tab is used only when
    // none does.
    for (int p = HeaderPage; p <= WatermarkPage; ++p)
        if (tabs_->widget(p)->isAncestorOf(button))
            page = p;
    // The button stays disabled while the callback runs.
    button->setEnabled(false);
    // The callback gets stored(), so unsaved choices on every page are included.
    const std::optional<model::Decorations> edited = context_.editOnPicture(page, stored());
    button->setEnabled(true);
    // No value means the editor changed nothing.
    if (!edited)
        return;
    // Only the layers, edge and watermark come back. The edge and watermark go into current_,
    // which stored() starts from; files, durations and background stay as the pages have them.
    header_->setLayers(edited->header.texts, edited->header.stickers, edited->header.edge);
    trailer_->setLayers(edited->trailer.texts, edited->trailer.stickers, edited->trailer.edge);
    current_.videoEdgeFile = edited->videoEdgeFile;
    current_.videoEdgeEnabled = edited->videoEdgeEnabled;
    current_.watermarkTexts = edited->watermarkTexts;
    current_.watermarkStickers = edited->watermarkStickers;
}

void DecorationsDialog::setBackgroundFile(const QString& path)
{
    backgroundFile_ = path;
    backgroundName_->setText(QFileInfo(path).fileName());
    refreshBackground();
}

void DecorationsDialog::refreshBackground()
{
    // The same three checks decide backgroundEnabled in stored().
    const bool usable = gbBG_->isChecked() && !backgroundFile_.isEmpty() && QFileInfo(backgroundFile_).isFile();
    backgroundRemove_->setEnabled(usable);
    const QImage picture = usable ? backgroundPreview(backgroundFile_, context_.outputFrame) : QImage();
    if (picture.isNull()) {
        backgroundPreview_->clear();
        backgroundPreview_->hide();
        gbBG_->setFixedHeight(kBackgroundGroupEmpty);
        return;
    }
    backgroundPreview_->setPixmap(QPixmap::fromImage(
        picture.scaled(backgroundPreview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    backgroundPreview_->show();
    gbBG_->setFixedHeight(kBackgroundGroupWithPicture);
}

void DecorationsDialog::chooseColour()
{
    QColorDialog dialog(overlay::colourOf(colour_, 255), this);
    dialog.setObjectName(QStringLiteral("dlgColour"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The colour changes only when the dialog is accepted.
    colour_ = colourRefOf(dialog.selectedColor());
    showColour();
}

void DecorationsDialog::showColour()
{
    const QColor c = overlay::colourOf(colour_, 255);
    // A 24 by 16 swatch of the colour becomes the button's icon.
    QPixmap swatch(24, 16);
    swatch.fill(c);
    btnColor_->setIcon(QIcon(swatch));
}

model::Decorations DecorationsDialog::stored() const
{
    model::Decorations d = current_;
    d.header = header_->stored();
    d.trailer = trailer_->stored();
    d.backgroundFile = backgroundFile_;
    // A ticked group whose file is missing is stored as off, but the path is still kept.
    d.backgroundEnabled = gbBG_->isChecked() && !backgroundFile_.isEmpty() && QFileInfo(backgroundFile_).isFile();
    d.backgroundColour = colour_;
    return d;
}

} // namespace vexa::app
