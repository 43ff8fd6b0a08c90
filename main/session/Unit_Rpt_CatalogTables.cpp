#include "session/Unit_Rpt_CatalogTables.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Rpt_CatalogColumns.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSqlQuery>
#include <QToolBar>

int DataDictionary::fRecNo(const QString &vTableName, const QString &vFieldName)
{
    // Both names are the code's own constants.
    pExecSQL(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {vTableName.toLower()});
    const int max =
        fSqlValue(
            QStringLiteral(" Select Max(%1) MaxRecNo From  %2 Where %1>=50000").arg(vFieldName, vTableName))
            .toInt();
    return std::max(max + 1, 50000);
}

bool DataDictionary::fDenied(int right)
{
    return fAccessDenied(right == RightView ? QStringLiteral("مشاهده") : QStringLiteral("ويرايش"), right);
}

TForm_Rpt_CatalogTables::TForm_Rpt_CatalogTables(QWidget *parent) : TForm_Rpt_Catalog(parent)
{
    setObjectName(QStringLiteral("Form_Rpt_CatalogTables"));
    vKeyFields = {QStringLiteral("RecNo")};
    setWindowTitle(QStringLiteral("ليست جداول"));
    setLayoutDirection(Qt::RightToLeft);

    ADO_CatalogTables = new DataSet(this);
    ADO_CatalogTables->setSql(QStringLiteral("Select * From Rpt.Tbl_CatalogTables Order By RecNo"));
    ADO_TableDocument = new DataSet(this);
    ADO_TableDocument->setSql(QStringLiteral("Select * From Tbl_Main_TableDocument WHERE Company = ?"),
                              {Session.CompanyCode});

    MyEdit_OwnerNameEN = new TMyEdit(this);
    MyEdit_OwnerNameFA = new TMyEdit(this);
    for (TMyEdit *owner : {MyEdit_OwnerNameEN, MyEdit_OwnerNameFA}) {
        owner->setReadOnly(true);
        owner->setFocusPolicy(Qt::NoFocus);
    }
    ComboBox_TableNameEN = new QComboBox(this);
    ComboBox_TableNameEN->setLayoutDirection(Qt::LeftToRight);
    connect(ComboBox_TableNameEN, &QComboBox::textActivated, this, &TForm_Rpt_CatalogTables::pSetOwner);
    MyEdit_TableNameFA = new TMyEdit(this);
    MyEdit_TableNameFA->setMaxLength(200);
    AclCatalogColumns = new QAction(QStringLiteral("ليست ستونها"), this);
    AclCatalogColumns->setObjectName(QStringLiteral("AclCatalogColumns"));
    connect(AclCatalogColumns, &QAction::triggered, this, &TForm_Rpt_CatalogTables::AclCatalogColumnsExecute);
    connect(AclEdit, &QAction::enabledChanged, AclCatalogColumns, &QAction::setEnabled);

    CADO_CatalogTables();
    ADO_TableDocument->open();
    MyDBGrid_ListCatalogTables =
        fListGrid(ADO_CatalogTables,
                  {{QStringLiteral("OwnerNameEN"), QStringLiteral("گروه(لاتين)")},
                   {QStringLiteral("TableNameEN"), QStringLiteral("عنوان جدول(لاتين)")},
                   {QStringLiteral("OwnerNameFA"), QStringLiteral("گروه(فارسي)")},
                   {QStringLiteral("TableNameFA"), QStringLiteral("عنوان جدول(فارسي)")}},
                  this);
    auto *documents = fListGrid(ADO_TableDocument,
                                {{QStringLiteral("IndexDocument"), QStringLiteral("ایندکس")},
                                 {QStringLiteral("NameDocument"), QStringLiteral("عنوان سند")}},
                                this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclCatalogColumns, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("گروه(لاتين) :"), MyEdit_OwnerNameEN);
    fields->addRow(QStringLiteral("گروه(فارسي) :"), MyEdit_OwnerNameFA);
    fields->addRow(QStringLiteral("عنوان جدول(لاتين) :"), ComboBox_TableNameEN);
    fields->addRow(QStringLiteral("عنوان جدول(فارسي) :"), MyEdit_TableNameFA);
    auto *left = new QGroupBox(QStringLiteral("لیست اسناد و فرم های سیستم"), this);
    (new QVBoxLayout(left))->addWidget(documents);
    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_ListCatalogTables, 3);
    lists->addWidget(left, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addLayout(lists);
    (new TMyFixKeyboard(this))->UseEnter = true;

    addEditControls({ComboBox_TableNameEN, MyEdit_TableNameFA});
    addBrowseControls({MyDBGrid_ListCatalogTables});
    setDataSet(ADO_CatalogTables);
    resize(900, 550);
}

TForm_Rpt_CatalogTables::~TForm_Rpt_CatalogTables()
{
    setDataSet(nullptr);
}

int TForm_Rpt_CatalogTables::exec()
{
    if (DataDictionary::fDenied(DataDictionary::RightView)) return Rejected;
    return TFormBase::exec();
}

void TForm_Rpt_CatalogTables::CADO_CatalogTables()
{
    pReOpenDataSet(*ADO_CatalogTables, QStringLiteral("RecNo"));
    pUniqueTable(*ADO_CatalogTables, QStringLiteral("Rpt.Tbl_CatalogTables"));
    pUpdateCriteriaKey(*ADO_CatalogTables);
}

void TForm_Rpt_CatalogTables::pAddTable(const QString &vTableName)
{
    ComboBox_TableNameEN->clear();
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT table_schema || '.' || table_name FROM information_schema.tables t "
                       "WHERE table_type IN ('BASE TABLE', 'VIEW') AND table_name NOT ILIKE '%temp%' "
                       "AND position('_' IN table_name) > 0 "
                       "AND lower(table_schema) NOT IN ('rep', 'rpt', 'pg_catalog', 'information_schema') "
                       "AND NOT EXISTS (SELECT 1 FROM Rpt.Tbl_CatalogTables c WHERE lower(c.TableNameEN) = "
                       "lower(t.table_schema || '.' || t.table_name) AND lower(c.TableNameEN) IS DISTINCT "
                       "FROM lower(?)) "
                       "ORDER BY table_schema, table_name"),
        {vTableName});
    while (q.next())
        ComboBox_TableNameEN->addItem(q.value(0).toString());
}

QString TForm_Rpt_CatalogTables::fSplitTableName(const QString &vAction) const
{
    const QString name = ComboBox_TableNameEN->currentText();
    return vAction == QLatin1String("Schema") ? name.section(u'.', 0, 0) : name.section(u'.', 1).left(100);
}

void TForm_Rpt_CatalogTables::pSetOwner(const QString &table)
{
    struct Owner
    {
        const char *code;
        const char *en;
        const char *fa;
    };
    static const Owner owners[] = {{"Main", "Main", "اصلی"},     {"Exr", "Exr", "خزانه داری"},
                                   {"Acc", "Acc", "حسابداری"},   {"Fee", "Fee", "حقوق و دستمزد"},
                                   {"Clr", "Inv", "انبار"},      {"Sal", "Sal", "فروش"},
                                   {"Ass", "Ass", "دارایی ثابت"}};
    // Names come back from the server in lower case: compared without letter case.
    for (const Owner &o : owners) {
        const QString code = QString::fromUtf8(o.code);
        if (table.contains(code + u'.', Qt::CaseInsensitive) ||
            table.contains(u'_' + code + u'_', Qt::CaseInsensitive)) {
            MyEdit_OwnerNameEN->setText(QString::fromUtf8(o.en));
            MyEdit_OwnerNameFA->setText(QString::fromUtf8(o.fa));
            return;
        }
    }
    MyEdit_OwnerNameEN->clear();
    MyEdit_OwnerNameFA->clear();
}

void TForm_Rpt_CatalogTables::AclFetchExecute()
{
    const QString table = ADO_CatalogTables->asString(QStringLiteral("TableNameEN"));
    pAddTable(table);
    vRecNo = ADO_CatalogTables->value(QStringLiteral("RecNo")).toInt();
    MyEdit_OwnerNameEN->setText(ADO_CatalogTables->asString(QStringLiteral("OwnerNameEN")));
    MyEdit_OwnerNameFA->setText(ADO_CatalogTables->asString(QStringLiteral("OwnerNameFA")));
    MyEdit_TableNameFA->setText(ADO_CatalogTables->asString(QStringLiteral("TableNameFA")));
    ComboBox_TableNameEN->setCurrentIndex(fComboIndex(ComboBox_TableNameEN, table));
}

void TForm_Rpt_CatalogTables::AclClearExecute()
{
    pAddTable(QString());
    vRecNo = 0;
    ComboBox_TableNameEN->setCurrentIndex(-1);
    MyEdit_OwnerNameEN->clear();
    MyEdit_OwnerNameFA->clear();
    MyEdit_TableNameFA->clear();
}

TForm_Rpt_Catalog::TForm_Rpt_Catalog(QWidget *parent) : TFormBase(parent)
{
    for (Verb verb : {Verb::New, Verb::Edit, Verb::Delete, Verb::Save})
        pSetRight(verb, DataDictionary::RightChange, QStringLiteral("ويرايش"));
    vInUseBlocksEdit = true;
    vBalloonNew = vBalloonChanged = 0;
}

bool TForm_Rpt_CatalogTables::fErrorInsert()
{
    if (ComboBox_TableNameEN->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("عنوان جدول(لاتين)"));
        fSetFocus(ComboBox_TableNameEN);
        return true;
    }
    if (MyEdit_TableNameFA->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان جدول(فارسي)"));
        fSetFocus(MyEdit_TableNameFA);
        return true;
    }
    return false;
}

bool TForm_Rpt_CatalogTables::fInUse()
{
    bool used;
    try {
        used = fOpenQuery(QStringLiteral(" Select 1 From  Rpt.Tbl_CatalogColumns Where RefRecNo=?"), {vRecNo})
                   .next();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
    if (used) pMsgError(QStringLiteral("برای جدول انتخابی ستون معرفی شده است."));
    return used;
}

void TForm_Rpt_CatalogTables::pSave()
{
    const QVariantList values = {MyEdit_OwnerNameEN->text(), ComboBox_TableNameEN->currentText(),
                                 MyEdit_OwnerNameFA->text(), MyEdit_TableNameFA->text()};
    if (vNew) {
        vRecNo = DataDictionary::fRecNo(QStringLiteral("Rpt.Tbl_CatalogTables"), QStringLiteral("RecNo"));
        pExecSQL(QStringLiteral("INSERT INTO Rpt.Tbl_CatalogTables (OwnerNameEN, TableNameEN, OwnerNameFA, "
                                "TableNameFA, RecNo) VALUES (?, ?, ?, ?, ?)"),
                 values + QVariantList{vRecNo});
    } else {
        pExecSQL(QStringLiteral("UPDATE Rpt.Tbl_CatalogTables SET OwnerNameEN = ?, TableNameEN = ?, "
                                "OwnerNameFA = ?, TableNameFA = ? WHERE RecNo = ?"),
                 values + QVariantList{vRecNo});
    }
}

void TForm_Rpt_CatalogTables::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Rpt.Tbl_CatalogTables WHERE RecNo = ?"), {vRecNo});
}

void TForm_Rpt_CatalogTables::AclCatalogColumnsExecute()
{
    if (ADO_CatalogTables->isEmpty()) return;
    TForm_Rpt_CatalogColumns form(this);
    form.pManagerForm(vRecNo, fSplitTableName(QStringLiteral("Schema")),
                      fSplitTableName(QStringLiteral("Table")));
    form.exec();
}
