#include "session/Unit_Main_HistoryLog.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QXmlStreamReader>

namespace {
const std::pair<const char *, const char *> TableTitles[] = {
    {"dbo.Tbl_Acc_DefineAccountBank", " معرفی حساب بانکی"},
    {"dbo.Tbl_Acc_DetailDocumentAccounting", "آیتم اسناد حسابداری"},
    {"dbo.Tbl_Acc_HeadDocumentAccounting", "هد اسناد حسابداری"},
    {"dbo.Tbl_Acc_DefineCompany", "معرفی شرکتها"},
    {"dbo.Tbl_Acc_DefineGroup", "معرفی حساب گروه"},
    {"dbo.Tbl_Acc_DefineMoein", "معرفی حساب معین"},
    {"dbo.Tbl_Acc_DefinePersona", "معرفی اشخاص"},
    {"dbo.Tbl_Acc_DefineTotal", "معرفی حساب کل"},
    {"dbo.Tbl_Acc_DefineValuta", "معرفی ارز"},
    {"dbo.Tbl_Acc_DefineCostCenter", " معرفی مراکز مسئولیت"},
    {"dbo.Tbl_Acc_DefineProject", "معرفی پروژه"},
    {"dbo.Tbl_Clr_HeadDocument", "هد اسناد انبار"},
    {"dbo.Tbl_Clr_DetailDocument", "آیتم اسناد انبار "},
    {"sal.Tbl_DetailDocument", "آیتم اسناد فروش"},
    {"sal.Tbl_HeadDocument", "هد اسناد فروش"},
    {"dbo.Tbl_Exr_HeadDocument", "هد اسناد خزانه"},
    {"dbo.Tbl_Exr_DetailDocument", "آیتم اسناد خزانه"},
    {"dbo.Tbl_Ass_HeadAsset", "هد اسناد اموال"},
    {"dbo.Tbl_Ass_DetailAsset", "آیتم اسناد اموال "},
    {"dbo.Tbl_Fee_BehoofDetail", "عوامل حقوقی"}};

QString fHistorySql()
{
    QString titles;
    for (const auto &[table, title] : TableTitles)
        titles += QStringLiteral(" WHEN %1 THEN %2")
                      .arg(fQuoted(QString::fromUtf8(table).toLower()), fQuoted(QString::fromUtf8(title)));
    // The range is a time range over the indexed moment; the solar texts are only shown. A line a row
    // version: the server makes the rows an insert named, and the versions before a change, again.
    return QStringLiteral(
               "SELECT T1.id_no, T1.sql_user, (SELECT UserName FROM dbo.Tbl_Main_DefineUser WHERE "
               "SQLUserName = "
               "T1.sql_user ORDER BY UserID LIMIT 1) AS username, "
               "dbo.Fun_Main_MiladiToShamsi(T1.fulldatetime) || "
               "'-' || to_char(T1.fulldatetime, 'HH24:MI:SS') AS fulldatetime2, CASE lower(T1.table_name)%1 "
               "END "
               "AS table_name, Main.Fun_HistoryXml(T1.table_name, T1.row_value) AS xml_value, T1.table_name "
               "AS tableName, T1.action_type, T1.fulldatetime, "
               "CASE T1.action_type WHEN 1 THEN 'افزودن' WHEN 2 THEN 'ویرایش' WHEN 3 THEN 'حذف' END AS AT "
               "FROM Main.Fun_HistoryVersions(?::timestamp, ?::timestamp, ?::int[]) T1 ORDER BY T1.id_no, "
               "T1.ordinal")
        .arg(titles);
}

QDateTime fGregorian(const QString &solar)
{
    const DateParts d = fDateParts(solar);
    return fSolarToGregorian(fEncodeDate(d.year, d.month, d.day));
}
} // namespace

TForm_Main_HistoryLog::TForm_Main_HistoryLog(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_HistoryLog"));
    setWindowTitle(QStringLiteral("گزارش عملکرد کارکنان روي جدول هاي اصلي سيستم"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_HistoryLog = new DataSet(this);
    MyDBGrid_HistoryLog = fListGrid(ADO_HistoryLog,
                                    {{QStringLiteral("id_no"), QStringLiteral("رديف")},
                                     {QStringLiteral("sql_user"), QStringLiteral("نام کاربري پايگاه داده")},
                                     {QStringLiteral("username"), QStringLiteral("نام کاربري")},
                                     {QStringLiteral("fulldatetime2"), QStringLiteral("تاريخ و ساعت")},
                                     {QStringLiteral("table_name"), QStringLiteral("نام جدول")},
                                     {QStringLiteral("AT"), QStringLiteral("نوع عمليات")}},
                                    this);
    connect(MyDBGrid_HistoryLog, &QAbstractItemView::doubleClicked, this,
            &TForm_Main_HistoryLog::MyDBGrid_HistoryLogDblClick);
    DBMemo_XmlValue = new QPlainTextEdit(this);
    DBMemo_XmlValue->setReadOnly(true);
    DBMemo_XmlValue->setLayoutDirection(Qt::LeftToRight);
    auto *memo = new QWidget(this);
    auto *memoLayout = new QVBoxLayout(memo);
    memoLayout->addWidget(new QLabel(QStringLiteral("جزییات فایل تغییرات")));
    memoLayout->addWidget(DBMemo_XmlValue);
    auto *split = new QSplitter(this);
    split->addWidget(MyDBGrid_HistoryLog);
    split->addWidget(memo);
    AclExportExcel = new QAction(QStringLiteral("خروجی اکسل"), this);
    AclExportExcel->setObjectName(QStringLiteral("AclExportExcel"));
    connect(AclExportExcel, &QAction::triggered, this, [this] {
        if (ADO_HistoryLog->isEmpty()) return;
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, ADO_HistoryLog, MyDBGrid_HistoryLog, title, title);
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclExit, AclExportExcel, AclFirst, AclBack, AclNext, AclLast});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(split);
    setDataSet(ADO_HistoryLog);
    setWindowState(Qt::WindowMaximized);
}

TForm_Main_HistoryLog::~TForm_Main_HistoryLog()
{
    setDataSet(nullptr);
}

void TForm_Main_HistoryLog::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pOpen();
}

void TForm_Main_HistoryLog::pOpen()
{
    QStringList types;
    for (int type : vFilter.ActionTypes)
        types << QString::number(type);
    try {
        ADO_HistoryLog->setSql(fHistorySql(),
                               {fGregorian(vFilter.StartYear), fGregorian(vFilter.EndYear).addDays(1),
                                QString(u'{' + types.join(u',') + u'}')});
        ADO_HistoryLog->close();
        ADO_HistoryLog->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    } catch (const DateError &) {
        pMsgInvalid(QStringLiteral("تاريخ"));
    }
    AclSearchExecute();
}

void TForm_Main_HistoryLog::AclFetchExecute()
{
    DBMemo_XmlValue->setPlainText(ADO_HistoryLog->asString(QStringLiteral("xml_value")));
}

void TForm_Main_HistoryLog::AclClearExecute()
{
    DBMemo_XmlValue->clear();
}

void TForm_Main_HistoryLog::MyDBGrid_HistoryLogDblClick()
{
    if (ADO_HistoryLog->isEmpty()) return;
    auto *form = new TForm_Main_HistoryLogDetail(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    const QString when = ADO_HistoryLog->asString(QStringLiteral("fulldatetime2"));
    const QStringList values = {ADO_HistoryLog->asString(QStringLiteral("AT")),
                                ADO_HistoryLog->asString(QStringLiteral("sql_user")),
                                ADO_HistoryLog->asString(QStringLiteral("username")),
                                when.left(10),
                                when.mid(11, 8),
                                ADO_HistoryLog->asString(QStringLiteral("table_name"))};
    for (int i = 0; i < values.size(); ++i)
        form->Edits[i]->setText(values[i]);
    form->pShowXml(ADO_HistoryLog->asString(QStringLiteral("xml_value")),
                   ADO_HistoryLog->asString(QStringLiteral("tableName")));
    form->exec();
}

TForm_Main_HistoryLogDetail::TForm_Main_HistoryLogDetail(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_HistoryLogDetail"));
    setWindowTitle(QStringLiteral("مشاهده جزئيات عمليات"));
    setLayoutDirection(Qt::RightToLeft);
    auto *fields = new QFormLayout;
    for (const char *caption :
         {"نوع عمليات :", "نام کاربري پايگاه داده :", "نام کاربري :", "تاريخ :", "ساعت :", "نام جدول :"}) {
        auto *edit = new QLineEdit(this);
        edit->setReadOnly(true);
        fields->addRow(QString::fromUtf8(caption), edit);
        Edits << edit;
    }
    vModel = new QStandardItemModel(this);
    MyDBGrid_Temp = new QTableView(this);
    MyDBGrid_Temp->setModel(vModel);
    MyDBGrid_Temp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_Temp->horizontalHeader()->setDefaultSectionSize(100);
    auto *toolBar = new QToolBar(this);
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_Temp);
    setWindowState(Qt::WindowMaximized);
}

void TForm_Main_HistoryLogDetail::pShowXml(const QString &xml, const QString &tableName)
{
    vModel->clear();
    QStringList titles;
    QList<QStandardItem *> cells;
    bool firstRow = true;
    // The reader decodes entities and leaves a nil column empty.
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (++depth != 3) continue;
            const QString element = reader.name().toString();
            const QString value = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            --depth;
            cells << new QStandardItem(value);
            if (!firstRow) continue;
            const QString title = fSqlValue(
                QStringLiteral(" Select ColumnNameFA from rpt.Tbl_CatalogColumns Clm join "
                               "rpt.Tbl_CatalogTables tbl on tbl.RecNo = clm.RefRecNo where "
                               "lower(ColumnNameEN) = lower(?) and lower(tbl.TableNameEN) = lower(?) "
                               "ORDER BY Clm.Ordinal LIMIT 1"),
                {element, tableName});
            if (title.size() > 3)
                titles << u'[' + title +
                              (titles.contains(u'[' + title + u']') ? QStringLiteral("*") : QString()) + u']';
            else
                titles << (element == QLatin1String("state_type") ? QStringLiteral("[وضعیت]") : element);
        } else if (reader.isEndElement()) {
            if (depth-- == 2) {
                if (firstRow) vModel->setHorizontalHeaderLabels(titles);
                firstRow = false;
                vModel->appendRow(cells);
                cells.clear();
            }
        }
    }
}
