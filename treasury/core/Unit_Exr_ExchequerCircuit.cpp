#include "core/Unit_Exr_ExchequerCircuit.h"
#include "core/Unit_Exr_ExchequerCircuitData.h"

#include "cheques/Unit_Exr_Instrument.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "guarantees/Unit_Exr_Warranty.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <memory>

QVariant fExrCodeArray(const QStringList &codes)
{
    return fSqlTextArray(codes);
}

TForm_Exr_ExchequerCircuit::TForm_Exr_ExchequerCircuit(const ExrCircuitScope &scope, QWidget *parent)
    : TFormBase(parent), vScope(scope)
{
    setObjectName(QStringLiteral("Form_Exr_ExchequerCircuit"));
    setWindowTitle(QStringLiteral("گردش خزانه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_Circuit = new DataSet(this);
    Label_Des = new QLabel(vScope.title, this);
    CheckBox_Start = new QCheckBox(QStringLiteral("با گردش ابتداي دوره"), this);
    vSettled = new QButtonGroup(this);
    auto *options = new QHBoxLayout;
    options->addWidget(CheckBox_Start);
    int id = 0;
    for (const QString &caption :
         {QStringLiteral("همه رکوردها"), QStringLiteral("پاس شده ها"), QStringLiteral("پاس نشده ها")}) {
        auto *choice = new QRadioButton(caption, this);
        vSettled->addButton(choice, id++);
        options->addWidget(choice);
    }
    vSettled->button(0)->setChecked(true);
    // The grid's own column sorting, turned on once: the running balance then reads in the chosen order.
    CheckBox_Sort = new QCheckBox(QStringLiteral("مرتب سازي دستي"), this);
    options->addWidget(CheckBox_Sort);
    connect(CheckBox_Sort, &QCheckBox::toggled, this, [this](bool on) {
        MyDBGrid_Circuit->SetUseSort(on);
        CheckBox_Sort->setEnabled(false);
    });
    options->addStretch();
    connect(CheckBox_Start, &QCheckBox::toggled, this, [this] { pReadList(); });
    connect(vSettled, &QButtonGroup::idClicked, this, [this] { pReadList(); });

    MyDBGrid_Circuit = new TMyDBGrid(this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    MyDBGrid_Circuit->SetDataSource(ADO_Circuit);
    MyDBGrid_Circuit->SetReadOnly(true);
    MyDBGrid_Circuit->SetShowFilterBar(true);
    const struct
    {
        const char *field;
        const char *title;
        bool amount;
    } columns[] = {{"KindItem", "ماهيت قلم", false},
                   {"DocumentDate", "تاريخ رسيد", false},
                   {"DocumentNo", "شماره رسيد", false},
                   {"OperationDate", "تاريخ سررسيد", false},
                   {"KindOperation", "نوع عمليات", false},
                   {"MyStatus", "وضعيت", false},
                   {"FormalName", "طرف مقابل", false},
                   {"Des", "توضيحات", false},
                   {"RRial", "مبلغ دريافتي ريالي", true},
                   {"PRial", "مبلغ پرداختي ريالي", true},
                   {"Debris", "مانده در خط", true},
                   {"Series", "شماره سري", false},
                   {"Serial", "شماره سريال", false},
                   {"CodeFormal", "کد تفصيلي", false},
                   {"CashName", "صندوق/بانک", false},
                   {"NameBank", "نام بانک", false},
                   {"NameArm", "نام شعبه و شماره حساب", false},
                   {"RNum", "مبلغ دريافتي", true},
                   {"PNum", "مبلغ پرداختي", true},
                   {"ValutaName", "نوع ارز", false},
                   {"ValutaRate", "نرخ ارز", true},
                   {"DayNo", "شماره روزانه", false}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_Circuit->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        if (c.amount) column->SetUseSaparator(true);
    }

    MyEdit_SumReceived = new TMyEdit(this);
    MyEdit_SumPaid = new TMyEdit(this);
    for (TMyEdit *sum : {MyEdit_SumReceived, MyEdit_SumPaid})
        sum->setReadOnly(true);
    auto *sums = new QHBoxLayout;
    sums->addWidget(new QLabel(QStringLiteral("جمع مبلغ ريالي دريافتي:"), this));
    sums->addWidget(MyEdit_SumReceived);
    sums->addWidget(new QLabel(QStringLiteral("جمع مبلغ ريالي پرداختي :"), this));
    sums->addWidget(MyEdit_SumPaid);
    sums->addStretch();

    const QString bank = QStringLiteral("گزارش بر اساس بانک ");
    const QString documents = QStringLiteral("گزارش بر اساس اسناد");
    AclPrintBank =
        fAddAction("AclPrintBank", bank, [this] { pPrint(2, QStringLiteral("Rep_Exr_ExchequerCircuit")); });
    AclPrintDocuments = fAddAction("AclPrintDocuments", documents,
                                   [this] { pPrint(2, QStringLiteral("Rep_Exr_ExchequerCircuit_Doc")); });
    AclDesignBank =
        fAddAction("AclDesignBank", bank, [this] { pPrint(3, QStringLiteral("Rep_Exr_ExchequerCircuit")); });
    AclDesignDocuments = fAddAction("AclDesignDocuments", documents,
                                    [this] { pPrint(3, QStringLiteral("Rep_Exr_ExchequerCircuit_Doc")); });
    AclExport = fAddAction("AclExport", QStringLiteral("ارسال به"), [this] {
        pExrExportGrid(this, ADO_Circuit, MyDBGrid_Circuit, QStringLiteral("گردش خزانه"),
                       QStringLiteral("گردش خزانه"), QStringLiteral("گزارش اکسل گردش خزانه"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    connect(MyDBGrid_Circuit, &QAbstractItemView::doubleClicked, this, [this] { pShowDocument(); });

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar_Main"));
    // The print and design buttons each drop down the two layouts.
    for (const auto &[caption, first, second] :
         {std::tuple{QStringLiteral("چاپ"), AclPrintBank, AclPrintDocuments},
          std::tuple{QStringLiteral("طراحي"), AclDesignBank, AclDesignDocuments}}) {
        auto *button = new QToolButton(this);
        button->setText(caption);
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        menu->addActions({first, second});
        button->setMenu(menu);
        toolBar->addWidget(button);
    }
    toolBar->addActions({AclExport, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Des);
    layout->addLayout(options);
    layout->addWidget(MyDBGrid_Circuit, 1);
    layout->addLayout(sums);
    setDataSet(ADO_Circuit);
    resize(1200, 600);
}

TForm_Exr_ExchequerCircuit::~TForm_Exr_ExchequerCircuit()
{
    setDataSet(nullptr);
}

QString TForm_Exr_ExchequerCircuit::fSql(bool print, QVariantList &values) const
{
    const bool main = vScope.level == QLatin1String("Main");
    const bool operation = vScope.level == QLatin1String("Operation");
    const QStringList mains = main ? vScope.codes : QStringList{vScope.main};
    const QStringList operations =
        operation ? vScope.codes
                  : (vScope.operation.isEmpty() ? QStringList{} : QStringList{vScope.operation});
    const QStringList valutas = main || operation ? QStringList{} : vScope.codes;
    values = {Session.CompanyCode,
              vScope.level,
              fExrCodeArray(mains),
              fExrCodeArray(operations),
              fExrCodeArray(valutas),
              CheckBox_Start->isChecked() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(vScope.start),
              vScope.end,
              vSettled->checkedId()};
    if (print) values = QVariantList{vScope.title, vScope.start, vScope.end} + values;
    return fExrCircuitSql(print);
}

void TForm_Exr_ExchequerCircuit::pReadList()
{
    QVariantList values;
    const QString sql = fSql(false, values);
    const QVariant row = ADO_Circuit->isOpen() ? ADO_Circuit->value(QStringLiteral("DRecNo")) : QVariant();
    ADO_Circuit->close();
    ADO_Circuit->setSql(sql, values);
    try {
        ADO_Circuit->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    if (row.isValid() && !row.isNull()) ADO_Circuit->locate({QStringLiteral("DRecNo")}, {row});
    Money received;
    Money paid;
    for (int i = 0; i < ADO_Circuit->recordCount(); ++i) {
        received += fStrToMoney(ADO_Circuit->valueAt(i, QStringLiteral("RRial")).toString());
        paid += fStrToMoney(ADO_Circuit->valueAt(i, QStringLiteral("PRial")).toString());
    }
    MyEdit_SumReceived->setText(fFormatNumber(received));
    MyEdit_SumPaid->setText(fFormatNumber(paid));
}

void TForm_Exr_ExchequerCircuit::pShowDocument()
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
    const QVariant recNo = ADO_Circuit->value(QStringLiteral("RecNo"));
    if (recNo.isNull()) return;
    if (fExrDocumentEstablished(recNo)) {
        pMsgInfo(QStringLiteral("این سند در لیست اسناد استقراری است. از قسمت مربوطه مشاهده شود"));
        return;
    }
    if (!fExrShowDocument(this, recNo.toInt(), ADO_Circuit->value(QStringLiteral("IndexDocument")).toInt()))
        return;
    const QVariant row = ADO_Circuit->value(QStringLiteral("DRecNo"));
    pReadList();
    ADO_Circuit->locate({QStringLiteral("DRecNo")}, {row});
}

bool fExrShowDocument(QWidget *owner, int recNo, int kind, bool shownOnly)
{
    // The windows of the kinds laid out in the instrument window, and the guarantee letters' window.
    static const std::pair<std::pair<int, int>, const char *> windows[] = {
        {{200, 200}, "TForm_Exr_CommuniqueBank"},
        {{201, 202}, "TForm_Exr_CashOperation"},
        {{203, 203}, "TForm_Exr_PaidCheque"},
        {{204, 204}, "TForm_Exr_UsancePaidCheque"},
        {{205, 205}, "TForm_Exr_ChangePaidCheque"},
        {{206, 206}, "TForm_Exr_VeerPaidCheque"},
        {{207, 207}, "TForm_Exr_ReceiptCheque"},
        {{208, 208}, "TForm_Exr_TransferCheque"},
        {{209, 213}, "TForm_Exr_RecoveryCheque"},
        {{218, 219}, "TForm_Exr_RecoveryCheque"},
        {{214, 214}, "TForm_Exr_ChangeReceiptCheque"},
        {{215, 215}, "TForm_Exr_VeerReceiptCheque"},
        {{220, 220}, "TForm_Exr_PaidWarranty"},
        {{221, 221}, "TForm_Exr_ChangePaidWarranty"},
        {{222, 222}, "TForm_Exr_VeerPaidWarranty"},
        {{229, 229}, "TForm_Exr_UsancePaidWarranty"},
        {{225, 225}, "TForm_Exr_ReceiptWarranty"},
        {{226, 226}, "TForm_Exr_RecoveryWarranty"},
        {{227, 227}, "TForm_Exr_ChangeReceiptWarranty"},
        {{228, 228}, "TForm_Exr_VeerReceiptWarranty"},
        {{233, 233}, "TForm_Exr_PaidDraft"},
        {{234, 234}, "TForm_Exr_UsancePaidDraft"},
        {{235, 235}, "TForm_Exr_ChangePaidDraft"},
        {{236, 236}, "TForm_Exr_VeerPaidDraft"},
        {{237, 237}, "TForm_Exr_ReceiptDraft"},
        {{238, 238}, "TForm_Exr_TransferDraft"},
        {{239, 243}, "TForm_Exr_RecoveryDraft"},
        {{244, 244}, "TForm_Exr_ChangeReceiptDraft"},
        {{245, 245}, "TForm_Exr_VeerReceiptDraft"}};
    QString name;
    for (const auto &[range, window] : windows)
        if (kind >= range.first && kind <= range.second) name = QLatin1String(window);
    if (name.isEmpty() || !Registry::fHasForm(name)) return false;
    const RegisteredForm created = Registry::fCreateForm(name, owner);
    std::unique_ptr<QWidget> form(created.form);
    if (kind == 200) {
        // An advice opens in the window of its own operation, listed over the whole fiscal year.
        const bool withdrawal = fExrDocumentIndexKind(recNo) == 1;
        Registry::fCallHook(QStringLiteral("TForm_Exr_CommuniqueBank.pManageFormType"),
                            {QVariant::fromValue<QObject *>(form.get()), withdrawal ? 2 : 1});
        if (auto *advice = qobject_cast<TForm_Exr_Instrument *>(form.get())) {
            advice->DatePicker_1->setText(Session.FiscalYearStart);
            advice->DatePicker_2->setText(Session.FiscalYearEnd);
            advice->AclFilterDate->trigger();
        }
    }
    if (kind == 201 || kind == 202)
        Registry::fCallHook(QStringLiteral("TForm_Exr_CashOperation.pManageForm"),
                            {QVariant::fromValue<QObject *>(form.get()), QString::number(kind)});
    // Both windows list their kind's documents on their second page.
    DataSet *list = nullptr;
    QTabWidget *pages = nullptr;
    if (auto *instrument = qobject_cast<TForm_Exr_Instrument *>(form.get())) {
        list = &instrument->ADO_Head;
        pages = instrument->PageControl;
    } else if (auto *letter = qobject_cast<TForm_Exr_Warranty *>(form.get())) {
        list = &letter->ADO_Head;
        pages = letter->PageControl;
    }
    auto *window = qobject_cast<QDialog *>(form.get());
    if (!list || !window || !list->locate({QStringLiteral("RecNo")}, {recNo})) return false;
    if (shownOnly) {
        for (const char *action :
             {"AclNew", "AclFilter", "AclUndo", "AclEdit", "AclDelete", "AclOk", "AclFirst", "AclBack",
              "AclNext", "AclLast", "AclImport", "AclImportFromExcell"})
            for (QAction *own :
                 window->findChildren<QAction *>(QLatin1String(action), Qt::FindDirectChildrenOnly))
                own->setVisible(false);
        pages->setCurrentIndex(0);
        pages->setTabVisible(1, false);
    }
    fShowFormModal(*window);
    return true;
}

void TForm_Exr_ExchequerCircuit::pPrint(int mode, const QString &templateName)
{
    QVariantList values;
    const QString sql = fSql(true, values);
    pExrReportRows(this, mode, templateName, QStringLiteral("گزارش گردش خزانه"), sql, values);
}

void pExrReportRows(QWidget *form, int mode, const QString &templateName, const QString &logText,
                    const QString &sql, const QVariantList &values)
{
    pReportRows(form, mode, templateName, logText, sql, values);
}

void pExrExportGrid(QWidget *form, DataSet *rows, TMyDBGrid *grid, const QString &key, const QString &title,
                    const QString &logText)
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pControlUsers(form, TOperationType::OpExcellRepor, 0, {}, {}, logText);
    auto *export_ = new TForm_Main_ExportTo(form);
    export_->setAttribute(Qt::WA_DeleteOnClose);
    export_->AddFieldToLisBox(rows, grid, key, title);
    export_->show();
}
