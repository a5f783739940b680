/*
 * Builds the text tab: the list of text layers, an entry line with an add button, the control form
 * and, depending on Effects, the enter and exit effect lists and the display mode. Control edits
 * copy the selected layer, store it in EditorTextLayers and read it back through showControls,
 * with filling_ marking those reads so their signals are ignored. Typed text goes straight to the
 * layers, which may return a different text that is then shown. Controls that Effects leaves out
 * stay null and are checked before each use.
 */
#include "window/editor_text_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/text_effects.h"
#include "shell/editor_text_layers.h"
#include "shell/text_table.h"
#include "window/colour_button.h"
#include "window/editor_layer_list_view.h"
#include "window/editor_tab_controls.h"

namespace vexa::app {

namespace {

QStringList installedFonts()
{
    QStringList fonts;
    // Families whose name contains '@' are left out of the list.
    for (const QString& family : QFontDatabase::families())
        if (!family.contains(QLatin1Char('@')))
            fonts << family;
    return fonts;
}

QStringList effectNames(model::EffectList list)
{
    QStringList names;
    for (const model::TextEffectLine& line : model::textEffectLines())
        names << QString::fromUtf8(list == model::EffectList::Enter ? line.enterName : line.exitName);
    return names;
}

} // namespace

EditorTextTab::EditorTextTab(EditorTextLayers& texts, Effects effects, QWidget* parent)
    : QWidget(parent), texts_(texts), effects_(effects)
{
    setObjectName(QStringLiteral("tabAddText"));
    buildControls();
    refresh();
}

void EditorTextTab::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    // Picking a row in the list goes straight to the text layers.
    list_ = new EditorLayerListView(texts_, [this](int row) { return texts_.select(row); }, QStringLiteral("AddText"),
                                    this);
    layout->addWidget(list_);
    connect(list_, &EditorLayerListView::changed, this, &EditorTextTab::changed);
    connect(list_, &EditorLayerListView::selectionChanged, this, [this] {
        showControls();
        emit selectionChanged();
    });

    auto* entry = new QHBoxLayout;
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("edtAddText"));
    text_->setPlaceholderText(langText("Main", "InputText"));
    add_ = new QPushButton(QStringLiteral("添加文字"), this);
    add_->setObjectName(QStringLiteral("btnAddText"));
    entry->addWidget(text_);
    entry->addWidget(add_);
    layout->addLayout(entry);
    // textEdited fires only on user edits, so the setText calls in typed and showControls do not
    // come back into typed.
    connect(text_, &QLineEdit::textEdited, this, &EditorTextTab::typed);
    connect(add_, &QPushButton::clicked, this, &EditorTextTab::add);

    auto* form = new QFormLayout;
    TabControls c(this, form, [this] { controlChanged(); });
    left_ = c.spin("seAddTextLeft", "距离左边：", -99999, 99999);
    top_ = c.spin("seAddTextTop", "距离上边：", -99999, 99999);
    font_ = c.combo("comboFontName", "字体：", installedFonts());
    size_ = c.spin("edtFontSize", "大小：", 5, 999);
    stroke_ = c.spin("edtFontShadowCount", "文字描边：", 0, 150, QStringLiteral(" 像素"));
    colour1_ = c.colour("FontfColor", "过渡起始色：");
    colour2_ = c.colour("FonttColor", "过渡终止色：");
    style_ = c.combo("combFontStyle", "字形：", {"常规", "粗体", "斜体", "粗斜体"});
    gradient_ = c.combo("cmbDirection", "渐变方向：", {"从上到下", "从左到右", "从左上到右下", "从左下到右上"});
    opacity_ = c.spin("sEAlphaBlendValue1", "透明度：", 0, 100, QStringLiteral(" (值越小越透明)"));
    writing_ = c.combo("combTextDirection", "文字方向：", {"水平", "竖直"});
    rotation_ = c.spin("edTextRotate", "旋转角度：", 0, 359, QStringLiteral("°"));
    plate_ = c.check("chbEnabledTextBg", "文字加底衬");
    plateColour_ = c.colour("cmbTextBgColor", "文字底衬颜色：");
    plateMargin_ = c.spin("edtTextBgShadowCount", "底衬描边：", 0, 150, QStringLiteral(" 像素"));
    plateOpacity_ = c.spin("edBGBlendValue", "底衬透明度：", 0, 100, QStringLiteral(" (值越小越透明)"));
    // With Effects::None the effect combos and preview buttons stay null; the checks on enter_ and
    // enterPreview_ later stand for their exit partners.
    if (effects_ != Effects::None) {
        enter_ = c.combo("cmbDynamicText1", "文字进入效果：", effectNames(model::EffectList::Enter));
        // buttonBeside takes the last form row, so it must follow its combo directly.
        enterPreview_ = c.buttonBeside(enter_, "btnDynamicTextPreview1", "预览");
        exit_ = c.combo("cmbDynamicText2", "文字退出效果：", effectNames(model::EffectList::Exit));
        exitPreview_ = c.buttonBeside(exit_, "btnDynamicTextPreview2", "预览");
        // The flag is false for the enter preview and true for the exit preview.
        connect(enterPreview_, &QPushButton::clicked, this, [this] { emit effectPreviewRequested(false); });
        connect(exitPreview_, &QPushButton::clicked, this, [this] { emit effectPreviewRequested(true); });
    }
    if (effects_ == Effects::EnterExitAndMode)
        displayMode_ = c.combo("cmbDynamicTextMode", "多条显示模式：",
                               {"同时显示同时消失", "同时显示逐条消失", "逐条显示同时消失", "逐条显示逐条消失"});
    layout->addLayout(form);
    layout->addStretch();
}

void EditorTextTab::refresh()
{
    list_->refresh();
    showControls();
}

void EditorTextTab::showControls()
{
    filling_ = true;
    const model::TextLayer& layer = texts_.controls();
    const QSize surface = texts_.surface();
    // The range must be set before the value, or QSpinBox clamps it; a surface 640 wide with left
    // 700 gives a range of -640 to 700.
    left_->setRange(-surface.width(), std::max(surface.width(), layer.left));
    top_->setRange(-surface.height(), std::max(surface.height(), layer.top));
    left_->setValue(layer.left);
    top_->setValue(layer.top);
    // A font this computer lacks stays in the layer until it is changed here.
    if (font_->findText(layer.font) < 0)
        font_->addItem(layer.font);
    // setCurrentText can only pick an item in the list, which is why a missing font is added
    // first.
    font_->setCurrentText(layer.font);
    size_->setValue(layer.size);
    stroke_->setValue(layer.stroke);
    colour1_->setColour(layer.colour1);
    colour2_->setColour(layer.colour2);
    style_->setCurrentIndex(layer.style);
    gradient_->setCurrentIndex(layer.gradient);
    opacity_->setValue(layer.opacity);
    writing_->setCurrentIndex(layer.writing);
    rotation_->setValue(layer.rotation);
    plate_->setChecked(layer.plate);
    plateColour_->setColour(layer.plateColour);
    plateMargin_->setValue(layer.plateMargin);
    plateOpacity_->setValue(layer.plateOpacity);
    if (enter_) {
        enter_->setCurrentIndex(texts_.enterEffectPosition());
        exit_->setCurrentIndex(texts_.exitEffectPosition());
    }
    if (displayMode_)
        displayMode_->setCurrentIndex(texts_.displayMode());
    // Rewritten only when it differs, since setText also moves the edit's cursor.
    if (text_->text() != texts_.text())
        text_->setText(texts_.text());
    filling_ = false;
    // Run after the flag is cleared, since it only enables and disables widgets.
    updateButtons();
}

void EditorTextTab::controlChanged()
{
    if (filling_)
        return;
    model::TextLayer layer = texts_.controls();
    layer.left = left_->value();
    layer.top = top_->value();
    layer.font = font_->currentText();
    layer.size = size_->value();
    layer.stroke = stroke_->value();
    layer.colour1 = colour1_->colour();
    layer.colour2 = colour2_->colour();
    layer.style = style_->currentIndex();
    layer.gradient = gradient_->currentIndex();
    layer.opacity = opacity_->value();
    layer.writing = writing_->currentIndex();
    layer.rotation = rotation_->value();
    layer.plate = plate_->isChecked();
    layer.plateColour = plateColour_->colour();
    layer.plateMargin = plateMargin_->value();
    layer.plateOpacity = plateOpacity_->value();
    // Both effects are rebuilt from the combo positions on every edit, even when only another
    // control changed.
    if (enter_) {
        layer.enterEffect = model::GetDynamicTextID(enter_->currentIndex(), model::EffectList::Enter);
        layer.exitEffect = model::GetDynamicTextID(exit_->currentIndex(), model::EffectList::Exit);
    }
    texts_.setControls(layer);
    if (displayMode_)
        texts_.setDisplayMode(displayMode_->currentIndex());
    list_->refresh();
    showControls();
    emit changed();
}

void EditorTextTab::typed(const QString& text)
{
    // The layers may keep a different text than was typed, and the entry is then set to the kept
    // one.
    const QString kept = texts_.setText(text);
    if (kept != text)
        text_->setText(kept);
    list_->refresh();
    updateButtons();
    // changed is emitted only when a layer is selected; with none, the text just waits in the
    // entry for the add button.
    if (texts_.selected() >= 0)
        emit changed();
}

void EditorTextTab::add()
{
    const bool added = texts_.addText();
    // Refreshed even when nothing was added; the signals go out only on success.
    refresh();
    if (added) {
        emit changed();
        emit selectionChanged();
    }
}

void EditorTextTab::updateButtons()
{
    // Adding needs text in the entry; the effect previews need a selected layer.
    add_->setEnabled(!text_->text().isEmpty());
    const bool selected = texts_.selected() >= 0;
    if (enterPreview_) {
        enterPreview_->setEnabled(selected);
        exitPreview_->setEnabled(selected);
    }
    if (displayMode_)
        displayMode_->setEnabled(texts_.count() > 1);
}

void EditorTextTab::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A press that reaches the tab itself drops the selection; with nothing selected there is
    // nothing to do.
    if (texts_.selected() < 0)
        return;
    texts_.clearSelection();
    refresh();
    emit changed();
    emit selectionChanged();
}

} // namespace vexa::app
