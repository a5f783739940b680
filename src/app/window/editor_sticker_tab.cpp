/*
 * Builds the sticker controls shared by the sticker and picture-in-picture pages, and routes their
 * edits into EditorStickerLayers. Each control edit copies the selected layer, changes the fields,
 * stores it and reads it back through showControls; filling_ marks those reads so the value
 * signals they raise are ignored. showOn moves the one widget onto the page in use, and added puts
 * a new sticker in place and removes it again when its picture cannot be decoded. Edits end in
 * changed, and moves of the selection end in selectionChanged.
 */
#include "window/editor_sticker_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/notifier.h"
#include "platform/picture_decoder.h"
#include "shell/editor_messages.h"
#include "shell/editor_sticker_layers.h"
#include "window/colour_button.h"
#include "window/editor_layer_list_view.h"
#include "window/editor_tab_controls.h"

namespace vexa::app {

EditorStickerTab::EditorStickerTab(EditorStickerLayers& stickers, CropStart cropStart, FileChooser chooseFile,
                                   platform::Notifier& notifier, QWidget* parent)
    : QWidget(parent), stickers_(stickers), cropStart_(std::move(cropStart)), chooseFile_(std::move(chooseFile)),
      notifier_(notifier)
{
    setObjectName(QStringLiteral("pnlImageControls"));
    // refresh reads list_ and every control, so the controls are built first.
    buildControls();
    refresh();
}

void EditorStickerTab::buildControls()
{
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    browse_ = new QPushButton(QStringLiteral("添加图片"), this);
    browse_->setObjectName(QStringLiteral("btnAddImageBrower"));
    connect(browse_, &QPushButton::clicked, this, &EditorStickerTab::addFromFile);
    layout_->addWidget(browse_);

    // Picking a row in the list goes straight to the sticker layers.
    list_ = new EditorLayerListView(stickers_, [this](int row) { return stickers_.select(row); },
                                    QStringLiteral("AddImage"), this);
    layout_->addWidget(list_);
    connect(list_, &EditorLayerListView::changed, this, &EditorStickerTab::changed);
    connect(list_, &EditorLayerListView::selectionChanged, this, [this] {
        showControls();
        emit selectionChanged();
    });

    auto* form = new QFormLayout;
    TabControls c(this, form, [this] { controlChanged(); });
    left_ = c.spin("sEdAddImageLeft", "距离左边：", -99999, 99999);
    top_ = c.spin("sEdAddImageTop", "距离上边：", -99999, 99999);
    // The scale boxes get a do-nothing handler here; each is wired to scaleTyped below, so a scale
    // goes through its own setter, not through controlChanged.
    TabControls scales(this, form, [] {});
    widthScale_ = scales.spin("edtHPecent", "水平拉伸：", 1, 1000, QStringLiteral("%"));
    heightScale_ = scales.spin("edtVPecent", "垂直拉伸：", 1, 1000, QStringLiteral("%"));
    connect(widthScale_, &QSpinBox::valueChanged, this, [this] { scaleTyped(true); });
    connect(heightScale_, &QSpinBox::valueChanged, this, [this] { scaleTyped(false); });
    keepProportion_ = scales.check("chkKeepProportion", "拉伸时保持比例");
    keepProportion_->setChecked(stickers_.keepProportion());
    // The proportion flag is stored on the layers and emits no changed, since it changes no layer
    // by itself.
    connect(keepProportion_, &QCheckBox::toggled, this, [this](bool on) { stickers_.setKeepProportion(on); });
    opacity_ = c.spin("sEAlphaBlendValue", "透明度：", 0, 100, QStringLiteral(" (值越小越透明)"));
    rotation_ = c.spin("edImageRotate", "旋转角度：", 0, 359, QStringLiteral("°"));
    mirror_ = c.combo("edImageFlip", "翻转：", {"  -- ", "水平", "垂直"});
    shape_ = c.combo("cmbShapeMode", "图片轮廓：",
                     {"方形", "椭圆形", "圆形", "星形", "五边形", "六边形", "菱形", "梯形", "平行四边形"});
    border_ = c.spin("edFrameWidth", "图片边框：", 0, 10000, QStringLiteral(" 像素"));
    borderColour_ = c.colour("btnFrameColor", "边框颜色：");
    layout_->addLayout(form);
    layout_->addStretch();
}

void EditorStickerTab::setGallery(QWidget* gallery)
{
    gallery_ = gallery;
    // Index 0 puts the gallery above the browse button and the list, and stretch 1 lets it take
    // the spare height.
    layout_->insertWidget(0, gallery_, 1);
}

void EditorStickerTab::showOn(StickerTab tab, QWidget* page)
{
    // Reparenting happens only when the page changes, so a repeat call does not add the widget to
    // the layout twice.
    if (parentWidget() != page) {
        setParent(page);
        if (page->layout())
            page->layout()->addWidget(this);
    }
    stickers_.setTab(tab);
    if (gallery_)
        gallery_->setVisible(tab == StickerTab::Gallery);
    browse_->setVisible(tab == StickerTab::PictureInPicture);
    // setParent hides a widget, so it is shown again after a move.
    show();
    showControls();
}

void EditorStickerTab::refresh()
{
    list_->refresh();
    showControls();
}

void EditorStickerTab::showControls()
{
    // The setters below raise valueChanged and currentIndexChanged; the flag makes controlChanged
    // and scaleTyped ignore those signals rather than write a half-filled layer back.
    filling_ = true;
    const model::StickerLayer& layer = stickers_.controls();
    left_->setValue(layer.left);
    top_->setValue(layer.top);
    widthScale_->setValue(layer.widthScale);
    heightScale_->setValue(layer.heightScale);
    opacity_->setValue(layer.opacity);
    rotation_->setValue(layer.rotation);
    mirror_->setCurrentIndex(layer.mirror);
    shape_->setCurrentIndex(layer.shape);
    border_->setValue(layer.border);
    borderColour_->setColour(layer.borderColour);
    filling_ = false;
}

void EditorStickerTab::controlChanged()
{
    if (filling_)
        return;
    // Starting from the current layer keeps the fields this form does not set, the two scales
    // among them.
    model::StickerLayer layer = stickers_.controls();
    layer.left = left_->value();
    layer.top = top_->value();
    layer.opacity = opacity_->value();
    layer.rotation = rotation_->value();
    layer.mirror = mirror_->currentIndex();
    layer.shape = shape_->currentIndex();
    layer.border = border_->value();
    layer.borderColour = borderColour_->colour();
    stickers_.setControls(layer);
    // Reading back shows whatever the layers kept of the values stored.
    showControls();
    emit changed();
}

void EditorStickerTab::scaleTyped(bool width)
{
    if (filling_)
        return;
    // Only the scale that was edited is passed on.
    if (width)
        stickers_.setWidthScale(widthScale_->value());
    else
        stickers_.setHeightScale(heightScale_->value());
    showControls();
    emit changed();
}

bool EditorStickerTab::added(const QString& path, StickerTab look)
{
    // With no CropStart callback the layers are given no start point.
    stickers_.placeNewSticker(cropStart_ ? cropStart_() : std::nullopt);
    stickers_.addSticker(path, look);
    // The picture must be readable: the mouse carries it and the bake draws it.
    if (!platform::decodePicture(path).ok()) {
        notifier_.warn(unreadableStickerText(path));
        // The selected layer is deleted and no changed is emitted, and the result is false.
        stickers_.deleteSelected();
        refresh();
        return false;
    }
    refresh();
    emit changed();
    emit selectionChanged();
    return true;
}

void EditorStickerTab::addFromGallery(const QString& path)
{
    // An empty path adds nothing.
    if (!path.isEmpty())
        added(path, StickerTab::Gallery);
}

void EditorStickerTab::addFromFile()
{
    // With no chooser set, or the dialog cancelled, the path is empty and nothing is added.
    const QString path = chooseFile_ ? chooseFile_() : QString();
    if (!path.isEmpty())
        added(path, StickerTab::PictureInPicture);
}

void EditorStickerTab::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A press that reaches the tab itself drops the selection; with nothing selected there is
    // nothing to do.
    if (stickers_.selected() < 0)
        return;
    stickers_.clearSelection();
    refresh();
    emit changed();
    emit selectionChanged();
}

} // namespace vexa::app
