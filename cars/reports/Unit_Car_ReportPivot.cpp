#include "reports/Unit_Car_ReportPivot.h"

#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSqlQuery>
#include <QToolBar>

namespace {
constexpr int SettingRight = 7516;

void pFill(QComboBox *box, const QString &sql, const QVariant &current)
{
    box->addItem(QStringLiteral("-"), QVariant());
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode});
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0));
    box->setCurrentIndex(std::max(0, box->findData(current)));
}
} // namespace

TForm_Car_ReportPivot::TForm_Car_ReportPivot(QWidget *parent)
    : TForm_Main_Pivot(50, QStringLiteral(" گزارش فروش کالا و خدمات"), parent)
{
    setObjectName(QStringLiteral("Form_Car_ReportPivot"));
    AclSetting = fAddAction("AclSetting", QStringLiteral("تنظیمات گزارش"), [this] { pSetting(); });
    ToolBar_Main->addAction(AclSetting);
    AclAclHelp = fAddAction(
        "AclAclHelp", QStringLiteral("راهنمایی"),
        [] {
            pMsgInfo(QStringLiteral("هر گزارش شامل یک رکورد اطلاعاتی و یک فایل در مسیر\"%1\"می باشد")
                         .arg(QDir::toNativeSeparators(fTempFilesFolder())));
        },
        Qt::Key_F1);
    ToolBar_Main->addAction(AclAclHelp);
    // The saved reports in the report's own words.
    ComboBox_Layouts->setToolTip(QStringLiteral("(ذخیره/بازبینی) گزارش"));
    findChild<QAction *>(QStringLiteral("AclLoadLayout"))->setToolTip(QStringLiteral("خواندن گزارش"));
}

void TForm_Car_ReportPivot::pApply()
{
    const QString start = MyEdit_StartDate->text().trimmed();
    const QString end = MyEdit_EndDate->text().trimmed();
    // An empty masked box reads "//": a date is given when it is one.
    if (!fValidSolarDate(start) || !fValidSolarDate(end) || start >= end) {
        pMsgError(QStringLiteral("تاریخ ابتدا و انتهای دوره درست وارد نشده است"));
        return;
    }
    TForm_Main_Pivot::pApply();
}

QString TForm_Car_ReportPivot::fLayoutFile(const QString &name)
{
    // A name is the user's text: only its last part names a file, inside the working folder.
    QString base = QFileInfo(name.trimmed()).fileName();
    base.replace(u'\\', u'_');
    return QDir(fTempFilesFolder()).filePath(base + QStringLiteral(".ini"));
}

void TForm_Car_ReportPivot::pSaveLayout(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        pMsgError(QStringLiteral("نام گزارش را وارد کنید"));
        return;
    }
    TForm_Main_Pivot::pSaveLayout(name);
}

bool TForm_Car_ReportPivot::fLayoutSaved(const QString &name)
{
    QSaveFile file(fLayoutFile(name));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(Model->layout().toJson()).toJson()) < 0 || !file.commit())
        return false;
    pMsgInfo(QStringLiteral("ذخیره شد"));
    return true;
}

void TForm_Car_ReportPivot::pDeleteLayout(const QString &name)
{
    if (fMsgYesNo(QStringLiteral("گزارش حذف شود؟")) != mrYes) return;
    try {
        Model->pDeleteLayout(name);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pReadLayouts();
    if (fMsgYesNo(QStringLiteral("فایل گزارش  نیز حذف شود؟")) == mrYes && !QFile::remove(fLayoutFile(name)))
        pMsgError(QStringLiteral("مشکل در حذف فایل"));
    pShowLayout({});
    Model->pClear();
}

void TForm_Car_ReportPivot::pSetting()
{
    if (fAccessDenied(QStringLiteral("تنظیمات گزارش"), SettingRight)) return;
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("تنظیمات گزارش"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    ComboBox_CarGroup = new QComboBox(&dialog);
    ComboBox_SpareMethod = new QComboBox(&dialog);
    for (QComboBox *box : {ComboBox_CarGroup, ComboBox_SpareMethod})
        box->setMinimumWidth(260);
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RefCarGroup, RefSpareSaleMethod FROM Car.Tbl_PivotSetting WHERE "
                           "Company = ?"),
            {Session.CompanyCode});
        const bool found = q.next();
        pFill(ComboBox_CarGroup,
              QStringLiteral(
                  "SELECT RecNo, concat(CodeGroup, ' - ', NameGroup) FROM Tbl_Clr_DefineGroupObject WHERE "
                  "Company = ? ORDER BY CodeGroup"),
              found ? q.value(0) : QVariant());
        pFill(ComboBox_SpareMethod,
              QStringLiteral(
                  "SELECT RecNo, MethodName FROM Sal.Tbl_DefineSaleMethod WHERE Company = ? AND RecNo NOT "
                  "IN (2, 3, 4) ORDER BY RecNo"),
              found ? q.value(1) : QVariant());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    auto *form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("گروه خودروها :"), ComboBox_CarGroup);
    form->addRow(QStringLiteral("نحوه فروش قطعات یدکی :"), ComboBox_SpareMethod);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (fSaveSetting()) dialog.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    dialog.exec();
    ComboBox_CarGroup = ComboBox_SpareMethod = nullptr;
}

bool TForm_Car_ReportPivot::fSaveSetting()
{
    if (!ComboBox_CarGroup || fAccessDenied(QStringLiteral("تنظیمات گزارش"), SettingRight)) return false;
    try {
        pExecSQL(
            QStringLiteral(
                "INSERT INTO Car.Tbl_PivotSetting (Company, RefCarGroup, RefSpareSaleMethod) VALUES (?, "
                "?, ?) ON CONFLICT (Company) DO UPDATE SET RefCarGroup = EXCLUDED.RefCarGroup, "
                "RefSpareSaleMethod = EXCLUDED.RefSpareSaleMethod"),
            {Session.CompanyCode, ComboBox_CarGroup->currentData(), ComboBox_SpareMethod->currentData()});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pBalloonStatus(2);
    return true;
}
