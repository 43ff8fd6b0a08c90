#include "shell/Unit_Main_About.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "session/Unit_DM_Update.h"
#include "text/Unit_Text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TForm_Main_About::TForm_Main_About(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_About"));
    setWindowTitle(QStringLiteral("درباره نرم افزار"));
    setAttribute(Qt::WA_DeleteOnClose);
    Memo_Data = new QPlainTextEdit(this);
    Memo_Data->setReadOnly(true);
    ListBox_Patches = new QListWidget(this);
    ListBox_Patches->hide();
    auto *showPatches = new QPushButton(QStringLiteral("نمايش پچ هاي نصب شده"), this);
    connect(showPatches, &QPushButton::clicked, ListBox_Patches,
            [this] { ListBox_Patches->setVisible(!ListBox_Patches->isVisible()); });

    QString lastPatch, lastDate;
    QSqlQuery patches = fOpenQuery(QStringLiteral(
        "SELECT PatchNo, RefRecNo, UpdateDate, Des FROM Main.Tbl_RunPatch ORDER BY RecNo DESC"));
    while (patches.next()) {
        if (lastPatch.isEmpty()) {
            lastPatch = patches.value(0).toString();
            lastDate = patches.value(2).toString();
        }
        ListBox_Patches->addItem(QStringLiteral("%1.%2   %3 %4")
                                     .arg(patches.value(0).toString(), patches.value(1).toString(),
                                          patches.value(2).toString(), patches.value(3).toString()));
    }
    // Values isolated left to right, so paths and numbers read as typed inside the Persian lines.
    const auto line = [](const QString &caption, const QString &value) -> QString {
        return caption + fLtr(value);
    };
    QStringList lines = {
        line(QStringLiteral("نام سرور : "), Session.MainServerName),
        line(QStringLiteral("پايگاه داده : "), Session.MainDatabaseName),
        line(QStringLiteral("شماره پچ اجرا شده: "), lastPatch),
        line(QStringLiteral("تاريخ به روز رساني : "), lastDate),
        line(QStringLiteral("مسير اجراي برنامه : "), QCoreApplication::applicationDirPath()),
        line(QStringLiteral("شماره پردازش سرور : "), QString::number(Session.ConnectionSpid)),
        QStringLiteral("کمپانی: ") + Session.CompanyTitle,
        QStringLiteral("شرکت: ") + Session.CompanyTitle,
        line(QStringLiteral("نسخه : "), fProgramPatchLevel()),
    };
    if (Session.MultiServerMode)
        lines << fSqlValue(QStringLiteral("SELECT 'نام شعبه (سرور): ' || ServerDes FROM Rep.Tbl_DefineServer "
                                          "WHERE Company = ? AND Self = 1"),
                           {Session.CompanyCode});
    Memo_Data->setPlainText(lines.join(QLatin1Char('\n')));

    resize(520, 260);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo_Data);
    layout->addWidget(showPatches, 0, Qt::AlignLeft);
    layout->addWidget(ListBox_Patches);
}

void TForm_Main_About::pRegister()
{
    Registry::pRegisterFormClass<TForm_Main_About>("TForm_Main_About");
}

bool TForm_Main_About::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) close();
    return TFormBase::event(event);
}
