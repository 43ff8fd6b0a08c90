#include "shell/Unit_Main_ChangeStyle.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "forms/Unit_Messages.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString NoStyleChosen = QStringLiteral("ابتدا غالب مورد نظر را انتخاب کنید");
const QString StyleFailed = QStringLiteral("خطا در شناسایی و نصب غالب");
const QString StyleHelp = QStringLiteral(
    "    برای نصب غالب ها پوشه حاوی فایل های مربوطه را\n     از شرکت تاروانل سیستم دریافت کرده و در مسیر زیر "
    "کپی کنید:\n\n     %1\n______________________________________\n\n     پس از انتخاب و نصب غالب بر روی "
    "دکمه "
    "ذخیره تغییرات کلیک کنید");

QString styleFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Style");
}

// Start-up applies the remembered style; a missing file leaves the program's own look.
class StyleService : public IFormStyle
{
public:
    void pApplyStyle(int ViewIndex) override { fInstallStyle(ViewIndex); }
};

} // namespace

const QStringList &fStyleNames()
{
    static const QStringList names = {
        QStringLiteral("Sky"),
        QStringLiteral("Amethyst Kamri"),
        QStringLiteral("Cyan Dusk"),
        QStringLiteral("Cyan Night"),
        QStringLiteral("Silver"),
        QStringLiteral("Slate Classico"),
        QStringLiteral("Aqua Light Slate"),
        QStringLiteral("Lavender Classico"),
        QStringLiteral("Light"),
        QStringLiteral("Luna"),
        QStringLiteral("Turquoise Gray"),
        QStringLiteral("Cobalt XEMedia"),
        QStringLiteral("Ruby Graphite"),
        QStringLiteral("Copper"),
        QStringLiteral("Coral"),
        QStringLiteral("Diamond"),
        QStringLiteral("Emerald"),
        QStringLiteral("Emerald Light Slate"),
        QStringLiteral("Glossy"),
        QStringLiteral("Glow"),
        QStringLiteral("Golden Graphite"),
        QStringLiteral("Iceberg Classico"),
        QStringLiteral("Jet"),
        QStringLiteral("Metropolis UI Black"),
        QStringLiteral("Metropolis UI Blue"),
        QStringLiteral("Metropolis UI Dark"),
        QStringLiteral("Metropolis UI Green"),
        QStringLiteral("Obsidian"),
        QStringLiteral("Onyx Blue"),
        QStringLiteral("Radiant"),
        QStringLiteral("Ruby Graphite"),
        QStringLiteral("Sapphire Kamri"),
        QStringLiteral("Smokey Quartz Kamri"),
        QStringLiteral("Sterling"),
        QStringLiteral("TabletDark"),
        QStringLiteral("Tablet Light"),
        QStringLiteral("Vapor"),
        QStringLiteral("Windows10"),
        QStringLiteral("Windows10 Blue"),
        QStringLiteral("Windows10 Dark"),
        QStringLiteral("Windows10 Green"),
        QStringLiteral("Windows10 Purple"),
        QStringLiteral("Windows10 SlateGray"),
        QStringLiteral("Amakrits"),
        QStringLiteral("Aqua Graphite"),
        QStringLiteral("Auric"),
        QStringLiteral("Carbon"),
        QStringLiteral("Charcoal Dark Slate"),
        QStringLiteral("CopperDark"),
    };
    return names;
}

QString fStyleFile(int index)
{
    return styleFolder() + QLatin1Char('/') + QString(fStyleNames().value(index)).remove(QLatin1Char(' ')) +
           QStringLiteral(".qss");
}

bool fInstallStyle(int index)
{
    if (index < 0 || index >= fStyleNames().size()) return false;
    QFile file(fStyleFile(index));
    if (!file.open(QIODevice::ReadOnly)) return false;
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}

void pWriteStyleChoice(int index)
{
    QSettings settings(fTempFilesFolder() + QStringLiteral("/TarvanelSystem.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("ViewMenuBar/View_%1_%2").arg(Session.CompanyCode).arg(Session.UserCode),
                      index);
}

TForm_Main_ChangeStyle::TForm_Main_ChangeStyle(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_ChangeStyle"));
    setWindowTitle(QStringLiteral("قالب نمایش فرم ها"));
    Edit_Current = new QLineEdit(this);
    Edit_Current->setReadOnly(true);
    Edit_Selected = new QLineEdit(this);
    Edit_Selected->setReadOnly(true);
    ListBox_Styles = new QListWidget(this);
    ListBox_Styles->addItems(fStyleNames());
    Button_Install = new QPushButton(QStringLiteral("نصب     "), this);
    Button_Save = new QPushButton(QStringLiteral("ذخیره تغییرات"), this);
    Button_Help = new QPushButton(QStringLiteral("راهنمایی"), this);

    auto *current = new QHBoxLayout;
    current->addWidget(new QLabel(QStringLiteral("قالب فعلی:"), this));
    current->addWidget(Edit_Current);
    auto *selected = new QHBoxLayout;
    selected->addWidget(new QLabel(QStringLiteral("قالب انتخابی:"), this));
    selected->addWidget(Edit_Selected);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button_Install);
    buttons->addWidget(Button_Save);
    buttons->addWidget(Button_Help);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(current);
    layout->addWidget(ListBox_Styles);
    layout->addLayout(selected);
    layout->addLayout(buttons);
    resize(420, 480);

    connect(Button_Install, &QPushButton::clicked, this, [this] { pInstall(); });
    connect(ListBox_Styles, &QListWidget::itemDoubleClicked, this, [this] { pInstall(); });
    connect(Button_Save, &QPushButton::clicked, this, [this] { pSave(); });
    connect(Button_Help, &QPushButton::clicked, this, [this] { pHelp(); });
    pShowCurrent();
}

void TForm_Main_ChangeStyle::pRegister()
{
    Registry::pRegisterFormClass<TForm_Main_ChangeStyle>("TForm_Main_ChangeStyle");
    static StyleService service;
    Registry::pRegisterService<IFormStyle>(&service);
}

void TForm_Main_ChangeStyle::pShowCurrent()
{
    Edit_Current->setText(fStyleNames().value(Session.NavBarViewIndex));
    pEnableSave();
}

// Saving needs an installed style other than the current one.
void TForm_Main_ChangeStyle::pEnableSave()
{
    Button_Save->setEnabled(vInstalled >= 0 && vInstalled != Session.NavBarViewIndex);
}

void TForm_Main_ChangeStyle::pInstall()
{
    const int index = ListBox_Styles->currentRow();
    if (index < 0) {
        pMsgError(NoStyleChosen);
        return;
    }
    if (!fInstallStyle(index)) {
        pMsgError(StyleFailed);
        pHelp();
        return;
    }
    vInstalled = index;
    Edit_Selected->setText(fStyleNames().value(index));
    pEnableSave();
}

void TForm_Main_ChangeStyle::pSave()
{
    if (vInstalled < 0) {
        pMsgError(NoStyleChosen);
        return;
    }
    Session.NavBarViewIndex = vInstalled;
    pWriteStyleChoice(vInstalled);
    pShowCurrent();
    pMsgInfo(QStringLiteral("       اطلاعات ذخیره شد      "));
}

void TForm_Main_ChangeStyle::pHelp()
{
    pMsgInfo(StyleHelp.arg(styleFolder()));
}
