/*
 * Builds the main window's menus, tool buttons, picture and music lists, bottom output panel and
 * status bar, and wires each to a command method. The constructor's order matters: the build
 * methods create the widgets that applyLanguage labels and Init fills from settings, and
 * project_'s callbacks are installed last. UpdateStatus is the central refresh: it copies
 * project_'s counts and timeline texts into the status panels and lists, and it recomputes which
 * menus can be used. SetFormEnabled, refreshFileMenu and refreshRemovalMenus share project_'s
 * Converting and Opening flags to decide what stays usable during a run or an add.
 */
#include "window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <iterator>
#include <utility>

#include "encode/conversion_run.h"
#include "model/document.h"
#include "model/length_fit.h"
#include "model/list_commands.h"
#include "model/preset_rules.h"
#include "model/timeline.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/notifier.h"
#include "platform/text_format.h"
#include "shell/output_folder.h"
#include "shell/profile_messages.h"
#include "shell/startup_decision.h"
#include "shell/text_table.h"
#include "shell/tutorial_pages.h"
#include "window/decorations_dialog.h"
#include "window/desktop_services.h"
#include "window/add_progress_panel.h"
#include "window/picture_list_view.h"
#include "window/music_list_view.h"
#include "window/progress_window.h"
#include "window/tutorial_window.h"

namespace vexa::app {

namespace {

// Each panel is a padded label parented to the bar and appended to it, so panels appear left to
// right in call order.
QLabel* statusPanel(QStatusBar* bar, const QString& name)
{
    auto* panel = new QLabel(bar);
    panel->setObjectName(name);
    panel->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(panel);
    return panel;
}

// Runs `onClick` when the watched widget is clicked (status panels).
class ClickWatch : public QObject {
public:
    // The watch is parented to the watched widget, so it is deleted with that widget and needs no
    // other owner.
    ClickWatch(QWidget* watched, std::function<void()> onClick) : QObject(watched), onClick_(std::move(onClick))
    {
        watched->installEventFilter(this);
        watched->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The release of any mouse button counts as a click and is consumed; presses and all other
        // events pass on unchanged.
        if (event->type() == QEvent::MouseButtonRelease) {
            onClick_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

// Every tool button gets the same minimum height and joins the given row in call order.
QPushButton* toolButton(QWidget* parent, const QString& name, QLayout* layout)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setMinimumHeight(34);
    layout->addWidget(b);
    return b;
}

} // namespace

MainWindow::MainWindow(QString documentArgument, platform::Notifier* notifier, QWidget* parent)
    : QMainWindow(parent), store_(SettingsStore::current()), documentArgument_(std::move(documentArgument)),
      boxes_(this), notifier_(notifier ? notifier : &boxes_), desktop_(&DesktopServices::session())
{
    setObjectName(QStringLiteral("RO2RFrm"));
    resize(772, 642);
    setMinimumSize(772, 555);
    setAcceptDrops(true);
    setWindowTitle(platform::applicationTitle());

    // The order is needed: buildBottomPanel appends to the layout that buildCentre gives the
    // central widget, and applyLanguage touches widgets from every build step.
    buildMenus();
    buildLyricsCommands();
    buildCentre();
    buildBottomPanel();
    buildStatusBar();
    applyLanguage();
    // Init needs edtOutput_ from the bottom panel and templateGroup_ from the menus to exist
    // already.
    Init();

    // Hand-overs that had to wait are tried again until the window is idle.
    handOverTimer_ = new QTimer(this);
    // The hand-over timer is created stopped; once started, it calls deliverHandOvers every 300
    // ms.
    handOverTimer_->setInterval(300);
    connect(handOverTimer_, &QTimer::timeout, this, &MainWindow::deliverHandOvers);
    welcomeTimer_ = new QTimer(this);
    welcomeTimer_->setObjectName(QStringLiteral("TimerWelcome"));
    welcomeTimer_->setSingleShot(true);
    welcomeTimer_->setInterval(500);
    connect(welcomeTimer_, &QTimer::timeout, this, &MainWindow::welcomeTimerFired);

    // These callbacks are installed after every widget exists, so a status change never reaches an
    // unbuilt widget. Emptying the project also forgets its document path.
    project_.onStatusChanged = [this] { UpdateStatus(0); };
    project_.onProjectEmptied = [this] { documentPath_.clear(); };
    UpdateStatus(0);
}

MainWindow::~MainWindow()
{
    // Workers first: none may call back into a window that is going.
    loader_.reset();
    if (run_) {
        run_->stop(true);
        run_.reset();
    }
}

void MainWindow::buildMenus()
{
    // Actions are created with empty texts here; applyLanguage gives them their captions.
    menuFile_ = menuBar()->addMenu(QString());
    menuAddImageFile_ = menuFile_->addAction(QString(), this, &MainWindow::chooseAndAddPictures);
    menuAddVideoFile_ = menuFile_->addAction(QString(), this, &MainWindow::addClipsCommand);
    menuAddAudioFile_ = menuFile_->addAction(QString(), this, &MainWindow::chooseAndAddMusic);
    menuFile_->addSeparator();
    menuOpenDoc_ = menuFile_->addAction(QString(), this, &MainWindow::openDocumentCommand);
    menuSaveDoc_ = menuFile_->addAction(QString(), this, [this] { saveDocumentCommand(false, true); });
    // Both save items call saveDocumentCommand and differ only in its first argument.
    menuSaveDoc1_ = menuFile_->addAction(QString(), this, [this] { saveDocumentCommand(true, true); });
    menuFile_->addSeparator();
    menuOpenFileLocation_ = menuFile_->addAction(QString(), this, &MainWindow::openFileLocation);
    menuOpenOutputFolder_ = menuFile_->addAction(QString(), this, &MainWindow::openOutputFolder);
    menuClearCache_ = menuFile_->addAction(QString(), this, &MainWindow::clearCacheCommand);
    menuFile_->addSeparator();
    menuExit_ = menuFile_->addAction(QString(), this, &QWidget::close);
    // The File menu's enabled states are recomputed each time it opens, because they depend on the
    // current list selection.
    connect(menuFile_, &QMenu::aboutToShow, this, &MainWindow::refreshFileMenu);

    menuEdit_ = menuBar()->addMenu(QString());
    buildUndoActions();
    menuRemoveSelectedImage_ = menuEdit_->addAction(QString(), this, &MainWindow::removeSelectedPictures);
    menuRemoveSelectedAudio_ = menuEdit_->addAction(QString(), this, &MainWindow::removeSelectedMusic);
    menuEditImage_ = menuEdit_->addAction(QString(), this, &MainWindow::editSelectedPicture);
    menuEditImage_->setObjectName(QStringLiteral("menuEditImage"));
    menuEdit_->addSeparator();
    // Each of the three clear items passes its own code, 0, 1 or 2, to the single clearAllCommand.
    menuClearAll_ = menuEdit_->addAction(QString(), this, [this] { clearAllCommand(0); });
    menuClearAllImages_ = menuEdit_->addAction(QString(), this, [this] { clearAllCommand(1); });
    menuClearAllAudios_ = menuEdit_->addAction(QString(), this, [this] { clearAllCommand(2); });
    connect(menuEdit_, &QMenu::aboutToShow, this, &MainWindow::refreshRemovalMenus);

    templateMenu_ = menuBar()->addMenu(QString());
    templateGroup_ = new QActionGroup(this);
    // Tags come in presetMenuOrder. The separator tag becomes a menu separator. Every other tag
    // becomes a checkable item in an exclusive group, with the tag as its data, which Init uses to
    // tick the current template.
    for (int tag : model::presetMenuOrder()) {
        if (tag == model::kPresetSeparator) {
            templateMenu_->addSeparator();
            continue;
        }
        QAction* a = templateMenu_->addAction(QString::fromUtf8(model::presetCaption(tag)));
        a->setObjectName(QStringLiteral("menuTemplate%1").arg(tag));
        a->setData(tag);
        a->setCheckable(true);
        templateGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag] { chooseTemplate(tag); });
    }

    menuActions_ = menuBar()->addMenu(QString());
    menuStartConverter_ = menuActions_->addAction(QString(), this, &MainWindow::startCommand);
    menuStartPreview_ = menuActions_->addAction(QString(), this, &MainWindow::previewCommand);
    menuActions_->addSeparator();
    menuPause_ = menuActions_->addAction(QString(), this, [this] { pauseCommand(true); });
    menuResume_ = menuActions_->addAction(QString(), this, [this] { pauseCommand(false); });
    // Pause and resume start disabled.
    menuPause_->setEnabled(false);
    menuResume_->setEnabled(false);

    menuHelp_ = menuBar()->addMenu(QString());
    QAction* tutorial = menuHelp_->addAction(QStringLiteral("简易软件教程"), this, &MainWindow::tutorialCommand);
    tutorial->setObjectName(QStringLiteral("MenuEaseHelp"));
    menuAbout_ = menuHelp_->addAction(QString(), this, &MainWindow::aboutCommand);

    popupReplace_ = new QAction(QStringLiteral("替换图片") + QStringLiteral("(&R)"), this);
    connect(popupReplace_, &QAction::triggered, this, &MainWindow::replacePictureCommand);

    // The remove menu reuses the Edit menu's actions, so one enabled state shows in both menus.
    removalMenu_ = new QMenu(this);
    removalMenu_->addAction(menuRemoveSelectedImage_);
    removalMenu_->addAction(menuRemoveSelectedAudio_);
    removalMenu_->addSeparator();
    removalMenu_->addAction(menuClearAllImages_);
    removalMenu_->addAction(menuClearAllAudios_);
    removalMenu_->addAction(menuClearAll_);
}

void MainWindow::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);

    auto* tools = new QHBoxLayout;
    btnAddImageFile_ = toolButton(centre, QStringLiteral("btnAddImageFile"), tools);
    btnAddVideoFiles_ = toolButton(centre, QStringLiteral("btnAddVideoFiles"), tools);
    btnTemplate_ = toolButton(centre, QStringLiteral("btnTemplate"), tools);
    btnAddAudioFile_ = toolButton(centre, QStringLiteral("btnAddAudioFile"), tools);
    btnEditImage_ = toolButton(centre, QStringLiteral("btnEditImage"), tools);
    btnRemoveSelected_ = toolButton(centre, QStringLiteral("btnRemoveSelected"), tools);
    btnShare_ = toolButton(centre, QStringLiteral("btnShare"), tools);
    btnOptions_ = toolButton(centre, QStringLiteral("btnOptions"), tools);
    tools->addStretch();
    layout->addLayout(tools);
    connect(btnAddImageFile_, &QPushButton::clicked, this, &MainWindow::chooseAndAddPictures);
    connect(btnAddVideoFiles_, &QPushButton::clicked, this, &MainWindow::addClipsCommand);
    connect(btnAddAudioFile_, &QPushButton::clicked, this, &MainWindow::chooseAndAddMusic);
    connect(btnOptions_, &QPushButton::clicked, this, &MainWindow::optionsCommand);
    connect(btnEditImage_, &QPushButton::clicked, this, &MainWindow::editSelectedPicture);
    connect(btnTemplate_, &QPushButton::clicked, this, &MainWindow::templateDialogCommand);
    connect(btnShare_, &QPushButton::clicked, this, [this] { decorationsCommand(DecorationsDialog::kFirstShownPage); });
    // Enabled states are refreshed just before the menu pops up under the button's lower-left
    // corner.
    connect(btnRemoveSelected_, &QPushButton::clicked, this, [this] {
        refreshRemovalMenus();
        removalMenu_->exec(btnRemoveSelected_->mapToGlobal(QPoint(0, btnRemoveSelected_->height())));
    });

    // pictures_ and addProgress_ are added to the layout right after this call, so
    // buildPictureList must create both.
    buildPictureList(centre);
    layout->addWidget(pictures_, 3);
    layout->addWidget(addProgress_);

    auto* welcome = new QLabel(QStringLiteral("把商品图片和音乐拖到这里，或点“添加图片”开始制作主图视频"));
    welcome->setObjectName(QStringLiteral("PanelFG"));
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setStyleSheet(QStringLiteral("color: #888; font-size: 16px;"));
    welcome->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The welcome label lies over the picture list and lets mouse events pass through to the list.
    pictures_->setOverlay(welcome);
    welcomePanel_ = welcome;

    auto* times = new QHBoxLayout;
    lblInputImageTime_ = new QLabel(centre);
    lblInputImageTime_->setObjectName(QStringLiteral("lblInputImageTime"));
    btnLimitTime_ = new QPushButton(QStringLiteral("时长调整"), centre);
    btnLimitTime_->setObjectName(QStringLiteral("btnLimitTime"));
    lblInputAudioTime_ = new QLabel(centre);
    lblInputAudioTime_->setObjectName(QStringLiteral("lblInputAudioTime"));
    times->addWidget(lblInputImageTime_);
    times->addWidget(btnLimitTime_);
    times->addStretch();
    times->addWidget(lblInputAudioTime_);
    layout->addLayout(times);

    lengthMenu_ = new QMenu(this);
    // Each length item is checkable and carries its seconds as data. refreshLengthMenu ticks the
    // items from lengthLimit each time before the menu is shown.
    for (int seconds : model::LengthLimit::kMenuSeconds) {
        QAction* a = lengthMenu_->addAction(model::lengthItemCaption(seconds));
        a->setCheckable(true);
        a->setData(seconds);
        connect(a, &QAction::triggered, this, [this, seconds] { fitLengthCommand(seconds); });
    }
    lengthMenu_->addSeparator();
    lengthNotLimited_ = lengthMenu_->addAction(QStringLiteral("不限制输出视频时长"));
    lengthNotLimited_->setCheckable(true);
    connect(lengthNotLimited_, &QAction::triggered, this, &MainWindow::toggleLimitCommand);
    // The length menu is refreshed before it opens, so its ticks reflect the current limit.
    connect(btnLimitTime_, &QPushButton::clicked, this, [this] {
        refreshLengthMenu();
        lengthMenu_->exec(btnLimitTime_->mapToGlobal(QPoint(0, btnLimitTime_->height())));
    });

    musicList_ = new MusicListView(centre);
    layout->addWidget(musicList_, 1);
    // Right clicks arrive in viewport coordinates, so they are mapped from the viewport to global
    // before the menu opens.
    musicList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(musicList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showListMenu(false, musicList_->viewport()->mapToGlobal(at)); });
    connect(musicList_, &MusicListView::removeRequested, this, &MainWindow::removeMusicRow);
    connect(musicList_, &MusicListView::moveRequested, this, &MainWindow::moveMusicRows);
    // A change of music selection can enable or disable the item that opens a file's location.
    connect(musicList_, &QTreeWidget::itemSelectionChanged, this, &MainWindow::refreshFileMenu);

    setCentralWidget(centre);
}

void MainWindow::buildBottomPanel()
{
    // The panel is parented to the central widget and appended last to its layout, so buildCentre
    // must already have run.
    panel2_ = new QWidget(centralWidget());
    panel2_->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QVBoxLayout(panel2_);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* profileRow = new QHBoxLayout;
    lblFormat_ = new QLabel(panel2_);
    lblFormat_->setObjectName(QStringLiteral("lblFormat"));
    lblRe_ = new QLabel(panel2_);
    lblRe_->setObjectName(QStringLiteral("lblRe"));
    btnModifyFormat_ = new QPushButton(panel2_);
    btnModifyFormat_->setObjectName(QStringLiteral("btnModifyFormat"));
    profileRow->addWidget(lblFormat_);
    profileRow->addSpacing(20);
    profileRow->addWidget(lblRe_);
    profileRow->addWidget(btnModifyFormat_);
    profileRow->addStretch();
    grid->addLayout(profileRow);
    connect(btnModifyFormat_, &QPushButton::clicked, this, &MainWindow::settingsCommand);

    auto* outputRow = new QHBoxLayout;
    auto* lblOutput = new QLabel(panel2_);
    lblOutput->setObjectName(QStringLiteral("lblOutputForder"));
    edtOutput_ = new QLineEdit(panel2_);
    edtOutput_->setObjectName(QStringLiteral("edtOutput"));
    edtOutput_->setReadOnly(true);
    auto* browse = new QToolButton(panel2_);
    browse->setText(QStringLiteral("…"));
    auto* btnOpen = new QPushButton(panel2_);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnStartConvert_ = new QPushButton(panel2_);
    btnStartConvert_->setObjectName(QStringLiteral("btnStartConvert"));
    btnStartConvert_->setMinimumSize(120, 40);
    outputRow->addWidget(lblOutput);
    outputRow->addWidget(edtOutput_, 1);
    outputRow->addWidget(browse);
    outputRow->addWidget(btnOpen);
    outputRow->addSpacing(20);
    btnStartPreview_ = new QPushButton(QStringLiteral("效果预览"), panel2_);
    btnStartPreview_->setObjectName(QStringLiteral("btnStartPreview"));
    btnStartPreview_->setToolTip(QStringLiteral("预览输出视频的最终效果"));
    btnStartPreview_->setMinimumSize(100, 40);
    outputRow->addWidget(btnStartPreview_);
    outputRow->addWidget(btnStartConvert_);
    grid->addLayout(outputRow);
    connect(browse, &QToolButton::clicked, this, &MainWindow::browseOutputFolder);
    connect(btnOpen, &QPushButton::clicked, this, &MainWindow::openOutputFolder);
    connect(btnStartConvert_, &QPushButton::clicked, this, &MainWindow::startCommand);
    connect(btnStartPreview_, &QPushButton::clicked, this, &MainWindow::previewCommand);

    // The cast relies on buildCentre having given the central widget a QVBoxLayout.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(panel2_);
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    status1_ = statusPanel(bar, QStringLiteral("Status1"));
    status1_->setMinimumWidth(200);
    statusScene_ = statusPanel(bar, QStringLiteral("spSkinStatusPanelScene"));
    statusPreset_ = statusPanel(bar, QStringLiteral("spSkinStatusPanelTran"));
    statusPreset_->setToolTip(QStringLiteral("转场模版"));
    statusScene_->setToolTip(QStringLiteral("场景模版"));
    // Both template panels open the template dialog.
    for (QLabel* panel : {statusPreset_, statusScene_})
        new ClickWatch(panel, [this] { templateDialogCommand(); });
    // A decoration that is on shows its "√"; a click opens its page.
    const std::pair<const char*, const char*> decorations[] = {{"spSkinStatusPanelHeader", "Header"},
                                                               {"spSkinStatusPanelTrailer", "Trailer"},
                                                               {"spSkinStatusPanelFrame", "FrameCaption"},
                                                               {"spSkinStatusPanelBG", "BGCaption"},
                                                               {"spSkinStatusPanelLogo", "LogoCaption"}};
    // The page index is both the decorations dialog's page and the index into decorationPanels_.
    // UpdateStatus matches these five panels, in this order, with the five switches from
    // switchesByPage. Each panel starts hidden.
    for (int page = 0; page < int(std::size(decorations)); ++page) {
        QLabel* panel = statusPanel(bar, QLatin1String(decorations[page].first));
        panel->setText(langText("Selectfrm", decorations[page].second) + QStringLiteral(" √"));
        panel->hide();
        new ClickWatch(panel, [this, page] { decorationsCommand(page); });
        decorationPanels_.push_back(panel);
    }
    statusClips_ = statusPanel(bar, QStringLiteral("statusClips"));
    statusPictures_ = statusPanel(bar, QStringLiteral("statusPictures"));
    statusMusic_ = statusPanel(bar, QStringLiteral("statusMusic"));
    statusClips_->setToolTip(QStringLiteral("视频片段"));
    statusPictures_->setToolTip(QStringLiteral("图片"));
    statusMusic_->setToolTip(QStringLiteral("音乐"));
}

void MainWindow::applyLanguage()
{
    menuFile_->setTitle(menuTitle(langText("Menu", "File")));
    menuEdit_->setTitle(menuTitle(langText("Menu", "Edit")));
    menuActions_->setTitle(menuTitle(langText("Menu", "Actions")));
    menuHelp_->setTitle(menuTitle(langText("Menu", "Help")));
    templateMenu_->setTitle(QStringLiteral("模版(&T)"));
    menuAddImageFile_->setText(langText("Menu", "AddImageFile"));
    menuAddVideoFile_->setText(langText("Menu", "AddVideoFile"));
    menuAddAudioFile_->setText(langText("Menu", "AddAudioFile"));
    menuOpenDoc_->setText(QStringLiteral("打开文档(&O)..."));
    menuSaveDoc_->setText(QStringLiteral("保存简单文档(&S)..."));
    menuSaveDoc1_->setText(QStringLiteral("保存完整文档(&A)..."));
    menuOpenFileLocation_->setText(langText("Menu", "OpenFileLocation"));
    menuOpenOutputFolder_->setText(langText("Menu", "OpenOutputFolder"));
    menuClearCache_->setText(QStringLiteral("清空缓存目录"));
    menuExit_->setText(langText("Menu", "Exit"));
    menuRemoveSelectedImage_->setText(langText("Menu", "RemoveSelectedImage"));
    menuRemoveSelectedAudio_->setText(langText("Menu", "RemoveSelectedAudio"));
    menuClearAll_->setText(langText("Menu", "ClearAll"));
    menuClearAllImages_->setText(langText("Menu", "ClearAllImages"));
    menuClearAllAudios_->setText(langText("Menu", "ClearAllAudios"));
    menuStartConverter_->setText(langText("Menu", "StartConverter"));
    menuPause_->setText(langText("Menu", "Pause"));
    menuResume_->setText(langText("Menu", "Resume"));
    menuAbout_->setText(langText("Menu", "About"));

    // The tooltip shows the caption in bold above the hint, both HTML-escaped, and each '@' in the
    // hint becomes a line break. The template button's hint has one '@', so its tooltip shows two
    // lines under the caption.
    const auto dress = [](QPushButton* b, const QString& caption, const QString& hint) {
        b->setText(caption);
        b->setToolTip(QStringLiteral("<b>%1</b><br>%2").arg(caption.toHtmlEscaped(),
                                                            hint.toHtmlEscaped().replace('@', "<br>")));
    };
    dress(btnAddImageFile_, langText("ToolBar", "AddImageFile"), langText("ToolBar", "AddImageFileHint"));
    dress(btnAddVideoFiles_, langText("ToolBar", "AddVideoFile"), langText("ToolBar", "AddVideoFileHint"));
    dress(btnAddAudioFile_, langText("ToolBar", "AddAudioFile"), langText("ToolBar", "AddAudioFileHint"));
    dress(btnRemoveSelected_, langText("ToolBar", "RemoveSelected"), langText("ToolBar", "RemoveSelectedHint"));
    dress(btnEditImage_, langText("ToolBar", "EditImage"), langText("ToolBar", "EditImageHint1"));
    menuEditImage_->setText(QStringLiteral("编辑图片(&E)..."));
    dress(btnOptions_, langText("ToolBar", "Options"), langText("ToolBar", "OptionsHint"));
    dress(btnShare_, langText("ToolBar", "StartPreview"), langText("ToolBar", "DecorationsHint"));
    dress(btnStartConvert_, langText("ToolBar", "StartConvert"), langText("Menu", "SCHint1"));
    dress(btnTemplate_, QStringLiteral("模  版"),
          QStringLiteral("模版中包含预设好的场景和转场效果参数@使用模版可制作出酷炫的主图视频"));
    menuStartPreview_->setText(QStringLiteral("效果预览") + QStringLiteral("(&P)"));

    // These are the music list's four column headers.
    musicList_->setHeaderLabels({langText("List", "Columns10"), langText("List", "Columns11"),
                                 langText("List", "Columns12"), langText("List", "Columns13")});
    status1_->setText(langText("Status", "Ready"));
    // These two widgets are found by object name because no member holds them, so the names here
    // must match those given in buildBottomPanel.
    panel2_->findChild<QLabel*>(QStringLiteral("lblOutputForder"))->setText(langText("Main", "OutputFolder"));
    panel2_->findChild<QPushButton*>(QStringLiteral("btnOpen"))->setText(langText("Main", "OPen"));
    btnModifyFormat_->setText(QStringLiteral("変更"));
}

void MainWindow::Init()
{
    // Folders are ensured before the settings load. The default output folder is created whether
    // or not it is the folder in use.
    platform::AppPaths::current().ensureFolders();
    // store_.Init takes the default output folder and can report problems through the notifier.
    settings_ = store_.Init(defaultOutputFolder(), &notifier());
    QDir().mkpath(defaultOutputFolder());
    // setOutputFolder writes the folder back into settings_.OPP with a trailing separator.
    setOutputFolder(settings_.OPP);
    afterDoneIndex_ = settings_.AfterDone;
    project_.CurrentPresetTag = settings_.Template;
    project_.lengthLimit.AutoModifyTime = settings_.AutoModifyTime;

    platform::IniFile settingsFile(store_.path());
    QString why;
    // When loading fails, profiles_ stays empty and the reason in why is shown; selectProfile does
    // nothing later in that case.
    profiles_ = encode::ProfileTable::load(encode::ProfileTable::deliveredFilePath(), settingsFile, &why);
    if (!profiles_) {
        notifier().error(QStringLiteral("输出格式文件无法读取：") + why);
    } else {
        // The stored index passes through validRow before it is used. Each refusal the table
        // reports about stored profiles gets its own error message.
        selectProfile(profiles_->validRow(settings_.ProfileIndex));
        for (const encode::ProfileTable::Refusal& refusal : profiles_->refusals())
            notifier().error(storedProfileRefusedText(refusal));
    }
    // The template item whose tag matches the stored preset is ticked; with no match, none is
    // ticked.
    for (QAction* a : templateGroup_->actions())
        a->setChecked(a->data().toInt() == project_.CurrentPresetTag);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show schedules firstActivation; a later show after a hide does nothing here.
    if (firstShown_)
        return;
    firstShown_ = true;
    // The call is queued with a zero delay, so it runs after the window has appeared.
    QTimer::singleShot(0, this, &MainWindow::firstActivation);
}

void MainWindow::firstActivation()
{
    UpdateStatus(0);
    const RecoveryFiles recovery = RecoveryFiles::current();
    // A fresh start greets with the tutorial; a restored project does not.
    if (!recovery.anyExists())
        welcomeTimer_->start();
    // Either list file alone is enough to count.
    const bool listFiles = QFile::exists(recovery.pictureList) || QFile::exists(recovery.musicList);
    // decideStartup picks one action from four facts: whether a recovery copy exists, whether list
    // files exist, the auto-load setting, and whether the named document is an existing file.
    switch (decideStartup(QFile::exists(recovery.copy), listFiles, settings_.AutoSaveLoadList,
                          !documentArgument_.isEmpty() && QFileInfo(documentArgument_).isFile())) {
    case StartupAction::OpenArgument:
        // The first picture opens in the editor only when editFirstPicture_ is set, the open
        // succeeded and the project has pictures. The editor call is queued, so it runs after this
        // method returns.
        if (openDocumentFile(documentArgument_) && editFirstPicture_ && project_.pictures.size() > 0)
            QTimer::singleShot(0, this, [this] { EditImages(0, 0); });
        break;
    case StartupAction::OpenRecoveryCopy:
        restoreRecovery(true);
        break;
    case StartupAction::ReadListFiles:
        restoreRecovery(false);
        break;
    case StartupAction::DeleteRecoveryFiles:
        recovery.removeAll();
        break;
    case StartupAction::Nothing:
        break;
    }
    // Only now: a recovered project may live on in a killed run's extraction.
    model::removeAbandonedExtractions();
    // The warning depends on the primary screen's height as judged by screenTooSmall; with no
    // primary screen, no check is made.
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && screenTooSmall(screen->size().height()))
        notifier().warn(platform::formatText(langText("Dialog", "SmallScreen"), {QStringLiteral("\n\r\n\r")}));
}

void MainWindow::tutorialCommand()
{
    resize(772, 620);
    // Marks the coming timer shot as asked for, so that shot ignores the stored suppression.
    tutorialAsked_ = true;
    welcomeTimer_->start();
}

void MainWindow::welcomeTimerFired()
{
    // The flag is read and cleared in one step, so only this one firing counts as asked.
    const bool asked = std::exchange(tutorialAsked_, false);
    // Pages are read on every firing. When none are found, an error is shown and no tutorial
    // opens, even when it was asked for.
    std::vector<TutorialPage> pages = readTutorialPages(installedTutorialFolder());
    if (pages.empty()) {
        notifier().error(tutorialMissingText());
        return;
    }
    // Not over a window the user is busy in (the editor opened from the
    // command line), nor when the user asked not to see it again.
    if ((!asked && store_.tutorialSuppressed()) || QApplication::activeModalWidget())
        return;
    // A tutorial that is already open is closed first, so only one shows at a time.
    if (auto* shown = findChild<TutorialWindow*>())
        shown->close();
    auto* tutorial = new TutorialWindow(std::move(pages), !asked, store_, this);
    // Just inside the main window, covering it.
    tutorial->setGeometry(geometry().adjusted(5, 5, -5, -5));
    tutorial->show();
    tutorial->raise();
    tutorial->activateWindow();
}

void MainWindow::UpdateStatus(int Mode)
{
    const model::Timeline& t = project_.timeline;
    // Mode 2 skips the status-bar texts and the decoration panels. Every mode refreshes the time
    // labels, the lists and the menus.
    if (Mode != 2) {
        statusPreset_->setText(QString::fromUtf8(model::presetCaption(project_.CurrentPresetTag)));
        statusScene_->setText(settings_.CTCaption);
        statusClips_->setText(QStringLiteral(" 视频 %1 ").arg(t.AddVideoCount));
        statusPictures_->setText(QStringLiteral(" 图片 %1 ").arg(t.pictureCount()));
        statusMusic_->setText(QStringLiteral(" 音乐 %1 ").arg(project_.music.size()));
        const std::array<bool, 5> on = DecorationsDialog::switchesByPage(project_.decorations);
        // decorationPanels_ holds the five panels in buildStatusBar's order, and each one shows or
        // hides with its switch.
        for (size_t i = 0; i < decorationPanels_.size(); ++i)
            decorationPanels_[i]->setVisible(on[i]);
    }
    const model::StatusTexts texts = model::statusTexts(t);
    lblInputImageTime_->setText(texts.imageTime);
    // The image-time label turns red and bold while the timeline texts report a warning, and
    // returns to the default style otherwise.
    lblInputImageTime_->setStyleSheet(texts.imageTimeWarning ? QStringLiteral("color: red; font-weight: bold;")
                                                             : QString());
    lblInputAudioTime_->setText(texts.audioTime);

    // The picture list gets lblRe_'s text and the auto-cut setting before it redraws its items.
    pictures_->setTextContext({lblRe_->text(), settings_.AutoCutImage});
    pictures_->showItems(project_.pictures);
    refreshMusicList();
    const bool empty = project_.pictures.size() == 0 && project_.music.size() == 0;
    // The welcome overlay shows only in mode 0, with no pictures and no music.
    welcomePanel_->setVisible(empty && Mode == 0);
    refreshRemovalMenus();
    refreshFileMenu();
    refreshUndoActions();
}

void MainWindow::refreshMusicList()
{
    musicList_->showItems(project_.music);
}

void MainWindow::musicListEdited()
{
    refreshMusicList();
    refreshFileMenu();
}

void MainWindow::removeMusicRow(int position)
{
    // The list and the file menu are refreshed only when undoable returns true.
    if (undoable(QStringLiteral("移除"), [&] { return model::removeMusicItem(project_, position, notifier()); }))
        musicListEdited();
}

void MainWindow::moveMusicRows(const std::vector<int>& positions, int target, model::DropPosition where)
{
    // Moves go through undoable like removals; positions, target and where reach moveMusicItems
    // unchanged.
    if (undoable(QStringLiteral("移动"), [&] { return model::moveMusicItems(project_, positions, target, where); }))
        musicListEdited();
}

void MainWindow::SetFormEnabled(bool enabled)
{
    // A run or an add holds the window off as a whole: a shorter operation
    // inside one must not switch it back on under it.
    const bool on = enabled && !project_.Converting && !project_.Opening;
    // The menus, every control and list of the window and the status bar go
    // together; windows of their own (the progress window) stay usable.
    for (QWidget* w : std::initializer_list<QWidget*>{menuBar(), statusBar()})
        w->setEnabled(on);
    // The add panel stays usable: its "取消" is the way out of a long add.
    for (QWidget* w : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != addProgress_)
            w->setEnabled(on);
    // The file commands that replace, write or delete go with the menu bar,
    // so no other way in (a shortcut, a list menu) reaches them meanwhile.
    menuOpenDoc_->setEnabled(on);
    menuClearCache_->setEnabled(on);
    // refreshFileMenu reads the menu bar's new enabled state, so it must run after the loops
    // above.
    refreshFileMenu();
}

void MainWindow::refreshFileMenu()
{
    const bool any = project_.pictures.size() > 0 || project_.music.size() > 0;
    // The menu bar's enabled state stands for SetFormEnabled's last result.
    const bool formEnabled = menuBar()->isEnabled();
    // The simple save is refused while the current document's suffix contains "padx". With no
    // document path, the suffix is empty and the save is allowed.
    menuSaveDoc_->setEnabled(formEnabled && any &&
                             !QFileInfo(documentPath_).suffix().toLower().contains(QLatin1String("padx")));
    menuSaveDoc1_->setEnabled(formEnabled && any);
    // Opening a file's location needs a selection in either list, whatever the form's state.
    menuOpenFileLocation_->setEnabled(!pictures_->selectedPositions().empty() ||
                                      !musicList_->selectedPositions().empty());
}

void MainWindow::refreshRemovalMenus()
{
    const bool running = project_.Converting;
    const bool hasPictures = project_.pictures.size() > 0;
    const bool hasMusic = project_.music.size() > 0;
    menuRemoveSelectedAudio_->setEnabled(hasMusic && !running);
    menuClearAllAudios_->setEnabled(hasMusic && !running);
    // Picture removal is also blocked while a document is opening; music removal is blocked only
    // during a run.
    menuRemoveSelectedImage_->setEnabled(hasPictures && !project_.Opening && !running);
    menuClearAllImages_->setEnabled(hasPictures && !project_.Opening && !running);
    menuClearAll_->setEnabled((hasPictures || hasMusic) && !project_.Opening && !running);
}

void MainWindow::showListMenu(bool pictureArea, const QPoint& at)
{
    // Both refreshes come first, so the shared actions added to this menu show current states.
    refreshRemovalMenus();
    refreshFileMenu();
    QMenu menu(this);
    if (pictureArea) {
        const std::vector<int> selected = pictures_->selectedPositions();
        // A single selected clip does not count as one picture, so the edit, text and replace
        // entries stay out of the menu.
        const bool onePicture = selected.size() == 1 && !project_.itemAt(selected.front())->isClip();
        // Replacing needs exactly one picture and no run.
        popupReplace_->setEnabled(onePicture && !project_.Converting);
        menu.addAction(menuRemoveSelectedImage_);
        if (onePicture) {
            menu.addAction(menuEditImage_);
            // Timed texts are laid out at the video's size in their own mode.
            menu.addAction(QStringLiteral("设置动态文字(&T)..."), this,
                           [this, at = selected.front()] { EditImages(9999999 + at, 0); });
            menu.addAction(popupReplace_);
        }
        menu.addAction(menuAddImageFile_);
        menu.addAction(menuAddVideoFile_);
        menu.addAction(menuClearAllImages_);
    } else {
        menu.addAction(menuRemoveSelectedAudio_);
        menu.addAction(menuAddAudioFile_);
        menu.addAction(menuClearAllAudios_);
        addLyricsEntries(menu);
    }
    menu.addSeparator();
    menu.addAction(menuOpenFileLocation_);
    // The media of a full document live in its extraction folder.
    menuOpenFileLocation_->setEnabled(menuOpenFileLocation_->isEnabled() &&
                                      !QFileInfo(documentPath_).suffix().toLower().contains(QLatin1String("padx")));
    menu.exec(at);
}

void MainWindow::refreshLengthMenu()
{
    const model::LengthLimit& limit = project_.lengthLimit;
    for (QAction* a : lengthMenu_->actions()) {
        // Only actions that carry data are length items; the separator and the not-limited item
        // are skipped here.
        if (a->data().isValid())
            a->setChecked(limit.AutoModifyTime && a->data().toInt() == limit.checkedSeconds);
    }
    // The not-limited item is ticked on its own, independently of the length items.
    lengthNotLimited_->setChecked(!limit.ZPVLengthLimited);
}

void MainWindow::selectProfile(int row)
{
    // Without a loaded profile table, nothing changes.
    if (!profiles_)
        return;
    // The row passes through validRow before it indexes the table and is shown.
    ProfileIndex = profiles_->validRow(row);
    Profile = profiles_->current(ProfileIndex);
    ShowProfile(ProfileIndex);
}

void MainWindow::setOutputFolder(const QString& folder)
{
    // The stored value is the one returned by withTrailingSeparator, and the read-only field shows
    // exactly that value.
    settings_.OPP = platform::withTrailingSeparator(folder);
    edtOutput_->setText(settings_.OPP);
}

} // namespace vexa::app
