#include "vouchers/Unit_Bud_ExcelToTSZ.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Bud_ExcelToTSZ::TForm_Bud_ExcelToTSZ(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ExcelToTSZ"));
    setWindowTitle(QStringLiteral("دریافت اسناد بودجه از فایل اکسل به سیستم"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    auto *toolBar = new QToolBar(this);
    toolBar->addAction(AclExit);
    auto *choices = new QWidget(this);
    auto *row = new QHBoxLayout(choices);
    DBLookup_Period = new QComboBox(choices);
    DBLookup_Period->setObjectName(QStringLiteral("DBLookup_Period"));
    DBLookup_Period->addItem(QString(), 0);
    QSqlQuery periods =
        fOpenQuery(QStringLiteral("SELECT RecNo, Name FROM Tbl_Clr_StandardPeriod WHERE Company = ? "
                                  "AND FiscalYear = ? ORDER BY RecNo"),
                   {Session.CompanyCode, Session.FiscalYearStart});
    while (periods.next())
        DBLookup_Period->addItem(periods.value(1).toString(), periods.value(0));
    auto *choose = new QPushButton(QStringLiteral("انتخاب"), choices);
    choose->setObjectName(QStringLiteral("Button_File"));
    connect(choose, &QPushButton::clicked, this, [this] {
        if (DBLookup_Period->currentData().toInt() == 0) {
            pMsgError(QStringLiteral("ابتدا باید دوره بودجه موردنظر را انتخاب کنید"));
            return;
        }
        const QString path =
            QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.xlsx"));
        if (!path.isEmpty()) pReadFile(path);
    });
    Button_Issue = new QPushButton(QStringLiteral("صدور اسناد"), choices);
    Button_Issue->setObjectName(QStringLiteral("Button_Issue"));
    Button_Issue->setEnabled(false);
    connect(Button_Issue, &QPushButton::clicked, this, [this] { pIssue(); });
    row->addWidget(new QLabel(QStringLiteral("دوره اســتاندارد:"), choices));
    row->addWidget(DBLookup_Period);
    row->addWidget(new QLabel(QStringLiteral("مســــــير فايل:"), choices));
    row->addWidget(choose);
    row->addWidget(Button_Issue);
    row->addStretch();
    Label_State = new QLabel(this);
    Label_State->setObjectName(QStringLiteral("Label_State"));
    MyDBGrid_Rows = fListGrid(&ADO_Rows,
                              {{QStringLiteral("Line"), QStringLiteral("سطر")},
                               {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                               {QStringLiteral("StatusText"), QStringLiteral("وضعیت")},
                               {QStringLiteral("DateText"), QStringLiteral("تاریخ")}},
                              this);
    MyDBGrid_Rows->setObjectName(QStringLiteral("MyDBGrid_Rows"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(choices);
    layout->addWidget(Label_State);
    layout->addWidget(MyDBGrid_Rows, 1);
    resize(720, 520);
}

bool TForm_Bud_ExcelToTSZ::pReadFile(const QString &path)
{
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return false;
    }
    const XlsxSheet &sheet = book.sheets.first();
    vRows.clear();
    for (int r = 1; r < sheet.rowCount(); ++r) {
        if (fCellText(sheet, r, 1).isEmpty() && fCellText(sheet, r, 2).isEmpty()) break;
        QVariantMap line{{QStringLiteral("Line"), r + 1}};
        for (int c = 0; c < 15; ++c)
            line.insert(QString(QChar(u'A' + c)), fCellText(sheet, r, c));
        vRows << line;
    }
    if (vRows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        return false;
    }
    try {
        ADO_Rows.close();
        ADO_Rows.setSql(
            QStringLiteral("SELECT Line, DocumentNo, Status, DateStatus, StatusText, CASE DateStatus WHEN 1 "
                           "THEN 'صحيح' ELSE 'نامعتبر' END AS DateText FROM "
                           "dbo.SP_Bud_ImportDocuments(?, ?, ?, ?::jsonb, false)"),
            {Session.CompanyCode, Session.FiscalYearStart, DBLookup_Period->currentData().toInt(),
             QString::fromUtf8(QJsonDocument::fromVariant(vRows).toJson(QJsonDocument::Compact))});
        ADO_Rows.setFetchMode(DataSet::FetchMode::Whole);
        ADO_Rows.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    bool correct = true;
    for (int i = 0; i < ADO_Rows.recordCount(); ++i)
        correct = correct && ADO_Rows.valueAt(i, QStringLiteral("Status")).toInt() == 0 &&
                  ADO_Rows.valueAt(i, QStringLiteral("DateStatus")).toInt() == 1;
    Label_State->setText(correct ? QStringLiteral("وضعیت نمایش: اطلاعات صحیح")
                                 : QStringLiteral("وضعیت نمایش: اطلاعات نادرست"));
    Button_Issue->setEnabled(correct);
    return true;
}

bool TForm_Bud_ExcelToTSZ::pIssue()
{
    if (vRows.isEmpty()) return false;
    QStringList adverts;
    try {
        TransactionScope transaction;
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT AdvertNo FROM dbo.SP_Bud_ImportDocuments(?, ?, ?, ?::jsonb, true)"),
            {Session.CompanyCode, Session.FiscalYearStart, DBLookup_Period->currentData().toInt(),
             QString::fromUtf8(QJsonDocument::fromVariant(vRows).toJson(QJsonDocument::Compact))});
        while (q.next())
            adverts << q.value(0).toString();
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    // Issued once: a second press would issue the same rows again.
    Button_Issue->setEnabled(false);
    pMsgInfo(QStringLiteral("تعداد \"") + QString::number(adverts.size()) +
             QStringLiteral("\" سند ب موفقیت ثبت گردید") + u'\n' + QStringLiteral("    شماره عطف ها:(") +
             adverts.join(u',') + QStringLiteral(",)"));
    return true;
}
