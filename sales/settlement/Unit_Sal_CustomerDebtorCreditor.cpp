#include "settlement/Unit_Sal_CustomerDebtorCreditor.h"
#include "settlement/Unit_Sal_CustomerDebtorCreditorData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "settlement/SettlementPrints.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"
#include "trade/Unit_Sal_TradeWidgets.h"
#include "vouchers/Unit_Acc_ShowDocument.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
TMyDBGrid *fNoteGrid(QWidget *parent, const char *name,
                     const QList<std::tuple<const char *, const char *, int, bool>> &columns)
{
    auto *grid = new TMyDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    TDBGridColumns &list = grid->Columns();
    for (const auto &[field, caption, width, readOnly] : columns) {
        TColumn *c = list.Add();
        c->SetFieldName(QLatin1String(field));
        c->Title().SetCaption(QString::fromUtf8(caption));
        c->SetWidth(width);
        c->SetReadOnly(readOnly);
    }
    return grid;
}
} // namespace

TForm_Sal_CustomerDebtorCreditor::TForm_Sal_CustomerDebtorCreditor(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_CustomerDebtorCreditor"));
    setWindowTitle(QStringLiteral("اعلامیه بدهکار/بستانکار مشتری"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    pSetRight(Verb::New, 3270, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 3271, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 3272);

    PageControl = new QTabWidget(this);
    TabSheet_Note = new QWidget(PageControl);
    TabSheet_List = new QWidget(PageControl);
    PageControl->addTab(TabSheet_Note, QStringLiteral("ثبت اعلامیه"));
    PageControl->addTab(TabSheet_List, QStringLiteral("ليست اعلامیه بدهکار بستانکار"));

    MyEdit_Id = new TMyEdit(TabSheet_Note);
    MyEdit_Id->setReadOnly(true);
    MyEdit_Date = new TMyEdit(TabSheet_Note);
    MyEdit_Date->SetEditMode(edShamsiDate);
    MyEdit_Date->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_CustomerCode = new TMyEdit(TabSheet_Note);
    MyEdit_CustomerName = new TMyEdit(TabSheet_Note);
    MyEdit_CustomerName->setReadOnly(true);
    Label_Status = new QLabel(TabSheet_Note);
    Label_Issuant = new QLabel(TabSheet_Note);
    Label_Seconder = new QLabel(TabSheet_Note);
    vFields.bindText(MyEdit_Id, QStringLiteral("Id"));
    vFields.bindText(MyEdit_Date, QStringLiteral("Date"));
    vFields.bindText(MyEdit_CustomerCode, QStringLiteral("CustomerCode"));
    vFields.bindText(MyEdit_CustomerName, QStringLiteral("CustomerName"));

    MyDBGrid_Detail = fNoteGrid(TabSheet_Note, "MyDBGrid_Detail",
                                {{"BelongName", "عنوان عامل", 180, true},
                                 {"KindBelong", "نوع عامل", 90, true},
                                 {"NameValuta", "ارز", 100, true},
                                 {"Amount", "مبلغ ریالی", 130, false},
                                 {"CurrencyAmount", "مبلغ ارزی", 110, false},
                                 {"Des", "توضیحات", 260, false}});
    MyDBGrid_Document = fNoteGrid(TabSheet_Note, "MyDBGrid_Document",
                                  {{"DocumentNo", "شماره سند", 90, true},
                                   {"ProcessName", "نام فرایند", 130, true},
                                   {"FormName", "نام فرم", 120, true},
                                   {"DocumentDate", "تاریخ سند", 90, true},
                                   {"SaleCenterName", "مرکز فروش", 110, true},
                                   {"NameProject", "پروژه", 110, true},
                                   {"MethodName", "نحوه فروش", 100, true},
                                   {"SumTot", "مبلغ فاکتور", 120, true}});
    MyDBGrid_List = fNoteGrid(TabSheet_List, "MyDBGrid_List",
                              {{"Date", "تاريخ دريافتي", 90, true},
                               {"Id", "شماره دريافتي", 90, true},
                               {"CustomerCode", "کد مشتري", 90, true},
                               {"CustomerName", "مشتري", 200, true},
                               {"DocumentStatus", "وضعيت", 80, true},
                               {"IssuantName", "صادر کننده", 140, true},
                               {"SeconderName", "تایید کننده", 140, true},
                               {"AdvertNo", "عطف حسابداری", 90, true}});
    MyDBGrid_List->SetReadOnly(true);
    MyDBGrid_Document->SetReadOnly(true);
    ADO_Detail.setCachedUpdates(true);
    ADO_Document.setCachedUpdates(true);
    MyDBGrid_Detail->SetDataSource(&ADO_Detail);
    MyDBGrid_Document->SetDataSource(&ADO_Document);
    MyDBGrid_List->SetDataSource(&ADO_Head);

    AclConfirm = fAddAction("AclConfirm", QStringLiteral("تایید سند"), [this] { pConfirm(true); });
    AclNotConfirm =
        fAddAction("AclNotConfirm", QStringLiteral("برگشت از تایید"), [this] { pConfirm(false); });
    AclAccounting =
        fAddAction("AclAccounting", QStringLiteral("صدور سند حسابداری"), [this] { pAccounting(true); });
    AclDelAccounting =
        fAddAction("AclDelAccounting", QStringLiteral("حذف سند حسابداری"), [this] { pAccounting(false); });
    AclShowAccounting = fAddAction("AclShowAccounting", QStringLiteral("مشاهده سند"), [this] {
        const int advert = fStatus() == 3 ? ADO_Head.value(QStringLiteral("AdvertNo")).toInt() : 0;
        if (advert == 0) return;
        TForm_Acc_ShowDocument form(this);
        form.pManagerForm(advert, Session.FiscalYearStart, 1);
        form.exec();
    });
    AclBelong = fAddAction(
        "AclBelong", QStringLiteral("عامل فروش"),
        [this] {
            if (!fEditing()) return;
            TForm_MultiList list(this);
            list.FormInit(QStringLiteral("Sal.Tbl_DefineBelong"), QStringLiteral("لیست عوامل فروش"),
                          QStringLiteral("BelongCode"), QStringLiteral("کد"), QStringLiteral("BelongName"),
                          QStringLiteral("عنوان"),
                          fSalNoteAgentsTerm(), false);
            list.ConfigForm(496);
            if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
            list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
            pSetBelong(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
        },
        QKeySequence(Qt::Key_F7));
    AclValuta = fAddAction("AclValuta", QStringLiteral("ارز"), [this] {
        if (!fEditing()) return;
        TForm_MultiList list(this);
        list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"),
                      QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameValuta"),
                      QStringLiteral("عنوان"), fSalNoteCurrenciesTerm(), false);
        list.ConfigForm(496);
        if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        pSetValuta(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
    });
    // The list page's notes, or the note's lines, to a workbook under right 30.
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        const QString caption = windowTitle();
        const bool list = PageControl->currentWidget() == TabSheet_List;
        const QString title = list ? QString(QStringLiteral("لیست ") + caption)
                                   : QString(QStringLiteral("شـمـاره :") + MyEdit_Id->text() +
                                             QStringLiteral(" / تـاريـــخ :") + MyEdit_Date->text() +
                                             QStringLiteral(" / مشتري :") + MyEdit_CustomerName->text());
        if (fEditing() || !fExcelExportAllowed(this, title)) return;
        TForm_Main_ExportTo window(this);
        if (list)
            window.AddFieldToLisBox(&ADO_Head, MyDBGrid_List, title, QStringLiteral("لیست ") + caption);
        else
            window.AddFieldToLisBox(&ADO_Detail, MyDBGrid_Detail, title, caption);
        fShowFormModal(window);
    });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    const QList<QAction *> prints =
        SettlementPrints::fActions(this, AclPrinting, [this](int mode) { pPrint(mode); });
    AclPrintPreview = prints.value(1);
    AclPrintSetup = prints.value(2);
    // The voucher's cost centre and project, picked from the company's lists.
    const auto pickAccount = [this](const QString &table, const QString &caption, const QString &code,
                                    const QString &name, TMyEdit *box, int &recNo) {
        if (fStatus() != 2) return;
        TForm_MultiList list(this);
        list.FormInit(table, caption, code, QStringLiteral("کد"), name, QStringLiteral("عنوان"), QString(),
                      false);
        if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        recNo = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
        box->setText(list.ADO_MultiList->value(name).toString());
    };
    AclCostCenter = fAddAction("AclCostCenter", QStringLiteral("..."), [this, pickAccount] {
        pickAccount(QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("لیست مراکز مسئولیت"),
                    QStringLiteral("CodeCostCenter"), QStringLiteral("NameCostCenter"), MyEdit_CostCenter,
                    vRNCostCenter);
    });
    AclProject = fAddAction("AclProject", QStringLiteral("..."), [this, pickAccount] {
        pickAccount(QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("لیست فعالیت"),
                    QStringLiteral("CodeProject"), QStringLiteral("NameProject"), MyEdit_Project, vRNProject);
    });
    AclRowNew = fAddAction("AclRowNew", QStringLiteral("ردیف جدید"), [this] { pNewLine(); });
    AclRowDelete = fAddAction("AclRowDelete", QStringLiteral("حذف ردیف"), [this] {
        if (fEditing() && ADO_Detail.isOpen() && !ADO_Detail.isEmpty()) ADO_Detail.deleteRecord();
    });
    AclDocAdd = fAddAction("AclDocAdd", QStringLiteral("اضافه سند"), [this] {
        if (!fEditing()) return;
        if (vRNCustomer == 0) {
            pMsgError(QStringLiteral("هیچ مشتری انتخاب نشده"));
            return;
        }
        TForm_MultiList list(this);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("ProcessName"), QStringLiteral("نام فرایند"), QStringLiteral("140"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
        list.ColumnAdd(QStringLiteral("FormName"), QStringLiteral("نوع سند"), QStringLiteral("120"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
        list.ColumnAdd(QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"), QStringLiteral("90"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.ColumnAdd(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند"), QStringLiteral("90"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
        list.ColumnAdd(QStringLiteral("SumTot"), QStringLiteral("مبلغ تسویه نشده"), QStringLiteral("120"),
                       QStringLiteral("Int"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
        list.ColumnAdd(QStringLiteral("SumCur"), QStringLiteral("مبلغ ارزی سند"), QStringLiteral("120"),
                       QStringLiteral("Int"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
        const SqlStatement choices = fSalCustomerNoteChoices(vRNCustomer);
        list.FormInit(choices.sql, QStringLiteral("لیست اسناد"), QString(), choices.values, true, 200, 300, false);
        list.ConfigForm(800);
        if (list.exec() != QDialog::Accepted) return;
        QList<int> chosen;
        for (int recNo : list.fChosenRecNos()) {
            list.ADO_MultiList->setRecNo(recNo);
            chosen << list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
        }
        pAddDocuments(chosen);
    });
    AclDocDelete = fAddAction("AclDocDelete", QStringLiteral("حذف سند"), [this] {
        if (fEditing() && ADO_Document.isOpen() && !ADO_Document.isEmpty()) ADO_Document.deleteRecord();
        pManageLock();
    });
    connect(MyEdit_CustomerCode, &QLineEdit::textEdited, this, [this] { pFindCustomer(); });
    connect(MyEdit_CustomerCode, &QLineEdit::returnPressed, this, [this] {
        if (!fEditing() || (ADO_Document.isOpen() && !ADO_Document.isEmpty())) return;
        TForm_MultiList list(this);
        list.FormInit(QStringLiteral("Sal.View_DefineCustomer"), QStringLiteral("لیست مشتریان"),
                      QStringLiteral("CustomerCode"), QStringLiteral("کد"), QStringLiteral("CustomerName"),
                      QStringLiteral("عنوان"), fSalSettlementCustomersTerm(),
                      false);
        if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        MyEdit_CustomerCode->setText(list.ADO_MultiList->value(QStringLiteral("CustomerCode")).toString());
        pFindCustomer();
    });
    // A double click on a listed note shows it.
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentWidget(TabSheet_Note); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addActions({AclConfirm, AclNotConfirm, AclAccounting, AclDelAccounting, AclShowAccounting});
    toolBar->addSeparator();
    TradeWidgets::fMenuButton(toolBar, QStringLiteral("چاپ"), prints, "ToolButton_Print");
    toolBar->addActions({AclFilter, AclExportTo, AclExit});
    auto *header = new QGroupBox(TabSheet_Note);
    auto *headerFields = new QGridLayout(header);
    headerFields->addWidget(new QLabel(QStringLiteral("شـمـاره :"), header), 0, 0);
    headerFields->addWidget(MyEdit_Id, 0, 1);
    headerFields->addWidget(new QLabel(QStringLiteral("تـاريـــخ :"), header), 0, 2);
    headerFields->addWidget(MyEdit_Date, 0, 3);
    headerFields->addWidget(new QLabel(QStringLiteral("مشتري :"), header), 1, 0);
    headerFields->addWidget(MyEdit_CustomerCode, 1, 1);
    headerFields->addWidget(MyEdit_CustomerName, 1, 2, 1, 2);
    headerFields->addWidget(new QLabel(QStringLiteral("وضعیت:"), header), 2, 0);
    headerFields->addWidget(Label_Status, 2, 1);
    headerFields->addWidget(new QLabel(QStringLiteral("صادر کننده:"), header), 2, 2);
    headerFields->addWidget(Label_Issuant, 2, 3);
    headerFields->addWidget(new QLabel(QStringLiteral("تایید کننده:"), header), 2, 4);
    headerFields->addWidget(Label_Seconder, 2, 5);
    GroupBox_Accounting = new QGroupBox(QStringLiteral("سند حسابداری"), TabSheet_Note);
    ComboBox_Arm = new QComboBox(GroupBox_Accounting);
    MyEdit_CostCenter = new TMyEdit(GroupBox_Accounting);
    MyEdit_CostCenter->setReadOnly(true);
    MyEdit_Project = new TMyEdit(GroupBox_Accounting);
    MyEdit_Project->setReadOnly(true);
    auto *accounting = new QHBoxLayout(GroupBox_Accounting);
    auto *armLabel = new QLabel(QStringLiteral("شــعـــبــــــه:"), GroupBox_Accounting);
    accounting->addWidget(armLabel);
    accounting->addWidget(ComboBox_Arm);
    accounting->addWidget(new QLabel(QStringLiteral("مرکز مسئولیت:"), GroupBox_Accounting));
    accounting->addWidget(MyEdit_CostCenter);
    auto *costButton = new QToolButton(GroupBox_Accounting);
    costButton->setDefaultAction(AclCostCenter);
    accounting->addWidget(costButton);
    accounting->addWidget(new QLabel(QStringLiteral("فعالیت:"), GroupBox_Accounting));
    accounting->addWidget(MyEdit_Project);
    auto *projectButton = new QToolButton(GroupBox_Accounting);
    projectButton->setDefaultAction(AclProject);
    accounting->addWidget(projectButton);
    try {
        for (const KeyName &arm : fSalNoteArms())
            ComboBox_Arm->addItem(arm.name, arm.key);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    // A company without branches posts without one.
    armLabel->setVisible(ComboBox_Arm->count() > 0);
    ComboBox_Arm->setVisible(ComboBox_Arm->count() > 0);
    auto *linesBar = new QToolBar(TabSheet_Note);
    linesBar->addActions({AclRowNew, AclRowDelete, AclBelong, AclValuta});
    auto *documentsBar = new QToolBar(TabSheet_Note);
    documentsBar->addActions({AclDocAdd, AclDocDelete});
    auto *note = new QVBoxLayout(TabSheet_Note);
    note->addWidget(header);
    note->addWidget(GroupBox_Accounting);
    note->addWidget(linesBar);
    note->addWidget(MyDBGrid_Detail, 3);
    note->addWidget(documentsBar);
    note->addWidget(MyDBGrid_Document, 2);
    auto *listLayout = new QVBoxLayout(TabSheet_List);
    listLayout->addWidget(MyDBGrid_List);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    addEditControls({MyEdit_Date, MyEdit_CustomerCode});
    addBrowseControls({MyDBGrid_List});
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLock(); });
    CADO_Head();
    setDataSet(&ADO_Head);
    // Within a 1366x768 screen with the task bar.
    resize(1100, 650);
}

void TForm_Sal_CustomerDebtorCreditor::CADO_Head(int id)
{
    try {
        const SqlStatement notes = fSalCustomerNotes(id, {vCondition.sql, vCondition.values});
        ADO_Head.close();
        ADO_Head.setSql(notes.sql, notes.values);
        ADO_Head.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_CustomerDebtorCreditor::AclFilterExecute()
{
    if (fEditing()) return;
    if (!Form_Filter) {
        Form_Filter = new TForm_Main_Filter(this);
        Form_Filter->pClearItems();
        Form_Filter->pAddItemInt(QStringLiteral("T1.Id"), QStringLiteral("شماره دریافتی"));
        Form_Filter->pAddItemDate(QStringLiteral("T1.Date"), QStringLiteral("تاریخ دریافتی"));
        Form_Filter->pAddItemDBGrid(QStringLiteral("c1.CustomerCode;CustomerCode"), QStringLiteral("مشتری"),
                                    QStringLiteral("Sal.View_DefineCustomer"), QString(),
                                    QStringLiteral("CustomerCode,CustomerName"), QStringLiteral("کد,عنوان"),
                                    QStringLiteral("80,200"));
        Form_Filter->pAddItemDBGrid(QStringLiteral("T2.RefBelong;RecNo"), QStringLiteral("عامل فروش"),
                                    QStringLiteral("Sal.Tbl_DefineBelong"), QString(),
                                    QStringLiteral("BelongCode,BelongName"), QStringLiteral("کد,عنوان"),
                                    QStringLiteral("80,200"));
        Form_Filter->pAddItemReal(QStringLiteral("T2.Amount"), QStringLiteral("مبلغ / تعداد ارز"));
        Form_Filter->pAddItemStr(QStringLiteral("T2.Des"), QStringLiteral("شرح"));
        Form_Filter->pSetProcedure([this] {
            vCondition = Form_Filter->fSQLTerm();
            CADO_Head();
            AclSearchExecute();
            Form_Filter->accept();
        });
    }
    fShowFormModal(*Form_Filter);
}

bool TForm_Sal_CustomerDebtorCreditor::fOpenPrintRows(DataSet &rows) const
{
    rows.close();
    const SqlStatement print = fSalCustomerNotePrint(vId);
    rows.setSql(print.sql, print.values);
    try {
        rows.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    return true;
}

void TForm_Sal_CustomerDebtorCreditor::pPrint(int mode)
{
    if (fEditing() || vId == 0) return;
    if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    DataSet rows;
    if (fOpenPrintRows(rows))
        pReportQuery(mode, QStringLiteral("Rep_Sal_CustomerDebtorCreditor"), windowTitle(), rows);
}

int TForm_Sal_CustomerDebtorCreditor::fStatus() const
{
    if (fEditing() || !ADO_Head.isOpen() || ADO_Head.isEmpty()) return -1;
    return ADO_Head.value(QStringLiteral("StatusIndex")).toInt();
}

void TForm_Sal_CustomerDebtorCreditor::pOpenRows(int id)
{
    ADO_Detail.close();
    const SqlStatement lines = fSalCustomerNoteLines(id);
    ADO_Detail.setSql(lines.sql, lines.values);
    ADO_Detail.open();
    ADO_Document.close();
    const SqlStatement documents = fSalCustomerNoteDocuments(id);
    ADO_Document.setSql(documents.sql, documents.values);
    ADO_Document.open();
}

void TForm_Sal_CustomerDebtorCreditor::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    const bool any = ADO_Head.isOpen() && !ADO_Head.isEmpty();
    vId = any ? ADO_Head.value(QStringLiteral("Id")).toInt() : 0;
    vRNCustomer = any ? ADO_Head.value(QStringLiteral("RefCustomer")).toInt() : 0;
    Label_Status->setText(any ? ADO_Head.value(QStringLiteral("DocumentStatus")).toString() : QString());
    Label_Issuant->setText(any ? ADO_Head.value(QStringLiteral("IssuantName")).toString() : QString());
    Label_Seconder->setText(any ? ADO_Head.value(QStringLiteral("SeconderName")).toString() : QString());
    try {
        pOpenRows(vId);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pManageLock();
}

void TForm_Sal_CustomerDebtorCreditor::pManageLock()
{
    const bool editing = fEditing();
    const int status = fStatus();
    AclConfirm->setEnabled(status == 1);
    AclNotConfirm->setEnabled(status == 2);
    AclAccounting->setEnabled(status == 2);
    AclDelAccounting->setEnabled(status == 3);
    AclShowAccounting->setEnabled(status == 3);
    GroupBox_Accounting->setEnabled(status == 2);
    if (!editing) {
        // Edit and delete only before confirmation.
        AclEdit->setEnabled(status >= 0 && status <= 1);
        AclDelete->setEnabled(status >= 0 && status <= 1);
    }
    for (QAction *action : {AclBelong, AclValuta, AclRowNew, AclRowDelete, AclDocAdd, AclDocDelete})
        action->setEnabled(editing);
    // The customer stays once the note names one of his documents.
    MyEdit_CustomerCode->setReadOnly(!editing || (ADO_Document.isOpen() && !ADO_Document.isEmpty()));
    MyDBGrid_Detail->SetReadOnly(!editing);
}

void TForm_Sal_CustomerDebtorCreditor::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    PageControl->setCurrentWidget(TabSheet_Note);
    vId = 0;
    vRNCustomer = 0;
    MyEdit_Date->setText(fGregorianToSolar(QDate::currentDate()));
    Label_Status->clear();
    Label_Issuant->clear();
    Label_Seconder->clear();
    try {
        pOpenRows(0);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pNewLine();
    pManageLock();
}

void TForm_Sal_CustomerDebtorCreditor::AclEditExecute()
{
    if (fStatus() > 1) return;
    TFormBase::AclEditExecute();
    PageControl->setCurrentWidget(TabSheet_Note);
    pManageLock();
}

void TForm_Sal_CustomerDebtorCreditor::AclUndoExecute()
{
    // Nothing was written while editing: the note as the server has it.
    TFormBase::AclUndoExecute();
    AclSearchExecute();
}

void TForm_Sal_CustomerDebtorCreditor::pFindCustomer()
{
    vRNCustomer = 0;
    MyEdit_CustomerName->clear();
    const QString code = MyEdit_CustomerCode->text().trimmed();
    if (code.isEmpty()) return;
    try {
        if (const std::optional<IdName> customer = fSalNoteCustomer(code)) {
            vRNCustomer = customer->key;
            MyEdit_CustomerName->setText(customer->name);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_CustomerDebtorCreditor::pNewLine()
{
    if (!fEditing() || !ADO_Detail.isOpen()) return;
    ADO_Detail.checkBrowseMode();
    ADO_Detail.append();
    try {
        if (const std::optional<KeyName> currency = fSalNoteBaseCurrency()) {
            ADO_Detail.setValue(QStringLiteral("RefValuta"), currency->key);
            ADO_Detail.setValue(QStringLiteral("NameValuta"), currency->name);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_CustomerDebtorCreditor::pSetBelong(int recNo)
{
    if (!fEditing() || !ADO_Detail.isOpen()) return;
    if (ADO_Detail.isEmpty()) pNewLine();
    try {
        const std::optional<SalNoteFactor> factor = fSalNoteFactor(recNo);
        if (!factor) return;
        ADO_Detail.setValue(QStringLiteral("RefBelong"), recNo);
        ADO_Detail.setValue(QStringLiteral("BelongName"), factor->name);
        ADO_Detail.setValue(QStringLiteral("KindBelong"), factor->kind);
        ADO_Detail.post();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_CustomerDebtorCreditor::pSetValuta(int recNo)
{
    if (!fEditing() || !ADO_Detail.isOpen()) return;
    if (ADO_Detail.isEmpty()) pNewLine();
    try {
        const std::optional<QString> name = fSalNoteCurrencyName(recNo);
        if (!name) return;
        ADO_Detail.setValue(QStringLiteral("RefValuta"), recNo);
        ADO_Detail.setValue(QStringLiteral("NameValuta"), *name);
        ADO_Detail.post();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_CustomerDebtorCreditor::pAddDocuments(const QList<int> &recNos)
{
    if (!fEditing() || recNos.isEmpty()) return;
    QList<int> keys;
    for (int r = 0; r < ADO_Document.recordCount(); ++r)
        keys << ADO_Document.valueAt(r, QStringLiteral("RecNo")).toInt();
    for (int recNo : recNos)
        if (!keys.contains(recNo)) keys << recNo;
    try {
        // The documents as the server names them; the save checks them again.
        ADO_Document.close();
        const SqlStatement chosen = fSalCustomerNoteChosen(vRNCustomer, keys);
        ADO_Document.setSql(chosen.sql, chosen.values);
        ADO_Document.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pManageLock();
}

bool TForm_Sal_CustomerDebtorCreditor::fErrorInsert()
{
    ADO_Detail.checkBrowseMode();
    if (!fValidSolarDate(MyEdit_Date->text())) {
        pMsgEnter(QStringLiteral("تاریخ رسید"));
        MyEdit_Date->setFocus();
        return true;
    }
    // Rows left without anything in them go.
    for (int r = ADO_Detail.recordCount(); r >= 1; --r) {
        ADO_Detail.setRecNo(r);
        if (ADO_Detail.value(QStringLiteral("RefBelong")).isNull() &&
            fPlainNumber(ADO_Detail.value(QStringLiteral("Amount"))).isEmpty())
            ADO_Detail.deleteRecord();
    }
    if (ADO_Detail.isEmpty()) {
        pMsgEnter(QStringLiteral("جزییات عوامل"));
        MyDBGrid_Detail->setFocus();
        return true;
    }
    if (vRNCustomer == 0 && !MyEdit_CustomerCode->text().trimmed().isEmpty()) {
        pMsgNotExist(QStringLiteral("مشتری"));
        return true;
    }
    return false;
}

void TForm_Sal_CustomerDebtorCreditor::pSave()
{
    QJsonArray lines;
    for (int r = 0; r < ADO_Detail.recordCount(); ++r) {
        const auto value = [this, r](const char *field) {
            return ADO_Detail.valueAt(r, QLatin1String(field));
        };
        QJsonObject line{{QStringLiteral("RefBelong"),
                          value("RefBelong").isNull() ? QJsonValue() : value("RefBelong").toInt()},
                         {QStringLiteral("RefValuta"),
                          value("RefValuta").isNull() ? QJsonValue() : value("RefValuta").toInt()},
                         {QStringLiteral("Amount"), fPlainNumber(value("Amount"))},
                         {QStringLiteral("CurrencyAmount"), fPlainNumber(value("CurrencyAmount"))},
                         {QStringLiteral("Des"), value("Des").toString()}};
        if (!vNew && !value("Id").isNull()) line.insert(QStringLiteral("Id"), value("Id").toInt());
        lines.append(line);
    }
    QJsonArray documents;
    for (int r = 0; r < ADO_Document.recordCount(); ++r)
        documents.append(ADO_Document.valueAt(r, QStringLiteral("RecNo")).toInt());
    vSavedId = fSalSaveCustomerNote(vNew ? 0 : vId, MyEdit_Date->text(),
                                    vRNCustomer == 0 ? QVariant() : QVariant(vRNCustomer),
                                    QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact)),
                                    QString::fromUtf8(QJsonDocument(documents).toJson(QJsonDocument::Compact)),
                                    fEditVersion());
}

void TForm_Sal_CustomerDebtorCreditor::pDelete()
{
    pSalDeleteCustomerNote(vId);
}

QVariantList TForm_Sal_CustomerDebtorCreditor::fSavedKey() const
{
    return {vSavedId};
}

void TForm_Sal_CustomerDebtorCreditor::pConfirm(bool confirm)
{
    if (fEditing() || vId == 0) return;
    if (fAccessDenied(confirm ? QStringLiteral("تایید سند") : QStringLiteral("برگشت از تایید"),
                      confirm ? 3273 : 3274))
        return;
    const int id = vId;
    try {
        pSalSetCustomerNoteStatus(id, confirm);
    } catch (const SqlError &error) {
        pMsgServerRefusal(error);
        return;
    }
    pMsgInfo(confirm ? QStringLiteral("سند انتخابی تایید شد") : QStringLiteral("سند انتخابی لغو تایید شد!"));
    pReOpenDataSet(ADO_Head, QStringLiteral("Id"));
    ADO_Head.locate({QStringLiteral("Id")}, {id});
    AclSearchExecute();
}

void TForm_Sal_CustomerDebtorCreditor::pAccounting(bool post)
{
    if (fEditing() || vId == 0) return;
    if (fAccessDenied(post ? QStringLiteral("صدور سند حسابداری") : QStringLiteral("حذف سند حسابداری"), 3275))
        return;
    if (!post && fMsgDelete() != mrYes) return;
    const int id = vId;
    try {
        pSalPostCustomerNote(id, ComboBox_Arm->count() > 0 ? ComboBox_Arm->currentData().toInt() : 0,
                             vRNCostCenter, vRNProject, post);
    } catch (const SqlError &error) {
        pMsgError((post ? QStringLiteral("سند حسابداری صادر نشد") : QStringLiteral("سند حسابداری حذف نشد")) +
                  u'\n' + error.text);
        return;
    }
    pMsgInfo(post ? QStringLiteral("سند حسابداری صادر شد") : QStringLiteral("سند حسابداری حذف شد"));
    pReOpenDataSet(ADO_Head, QStringLiteral("Id"));
    ADO_Head.locate({QStringLiteral("Id")}, {id});
    AclSearchExecute();
}

void pRegisterSalCustomerNoteForms()
{
    Registry::pRegisterFormClass<TForm_Sal_CustomerDebtorCreditor>("TForm_Sal_CustomerDebtorCreditor");
}
