#include "vouchers/Unit_Acc_ShowDocument.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {
// The footer's boxes: caption and field.
const std::pair<const char *, const char *> FooterFields[] = {
    {"گروه :", "NameGroup"},
    {"کل :", "NameTotal"},
    {"معين :", "NameMoein"},
    {"تفضيلي :", "NameFormal"},
    {"مرکز مسئوليت :", "NameCostCenter"},
    {"فعالیت:", "NameProject"},
    {"ارز :", "NameValuta"},
    {"گروه تفضیلی:", "RouterFormal"},
    {"گروه مرکز مسئولیت:", "RouterCostCenter"},
    {"گروه فعالیت:", "RouterProject"},
};

QLineEdit *fReadOnlyEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}
} // namespace

TForm_Acc_ShowDocument::TForm_Acc_ShowDocument(QWidget *parent)
    : TForm_Acc_ShowDocument(parent, AccountingTables)
{
}

TForm_Acc_ShowDocument::TForm_Acc_ShowDocument(QWidget *parent, const VoucherViewTables &tables)
    : TFormBase(parent), vTables(tables)
{
    setObjectName(QStringLiteral("Form_Acc_ShowDocument"));
    setWindowTitle(QStringLiteral("نمايش سند"));
    setLayoutDirection(Qt::RightToLeft);

    DBEdit_AdvertNo = fReadOnlyEdit(this, QStringLiteral("DBEdit_AdvertNo"));
    DBEdit_DocumentNo = fReadOnlyEdit(this, QStringLiteral("DBEdit_DocumentNo"));
    DBEdit_DocumentDate = fReadOnlyEdit(this, QStringLiteral("DBEdit_DocumentDate"));
    DBEdit_DaysNo = fReadOnlyEdit(this, QStringLiteral("DBEdit_DaysNo"));
    DBEdit_Attach = fReadOnlyEdit(this, QStringLiteral("DBEdit_Attach"));
    DBEdit_Build = fReadOnlyEdit(this, QStringLiteral("DBEdit_Build"));
    DBEdit_Issuant = fReadOnlyEdit(this, QStringLiteral("DBEdit_Issuant"));
    DBEdit_Seconder = fReadOnlyEdit(this, QStringLiteral("DBEdit_Seconder"));
    Label_DocumentState = new QLabel(this);
    Label_DocumentState->setAlignment(Qt::AlignCenter);
    Label_NameDocumentSpecies = new QLabel(this);
    Label_NameDocumentSpecies->setAlignment(Qt::AlignCenter);
    CheckBox_Selected = new QCheckBox(QStringLiteral("انتخابی"), this);
    CheckBox_Selected->setObjectName(QStringLiteral("CheckBox_Selected"));
    CheckBox_Selected->setToolTip(QStringLiteral("نمایش یا عدم نمایش در گزارشات"));
    CheckBox_Selected->setEnabled(false);

    auto *head = new QGridLayout;
    const auto add = [head](int row, int column, const QString &caption, QWidget *field) {
        head->addWidget(new QLabel(caption), row, column * 2);
        head->addWidget(field, row, column * 2 + 1);
    };
    add(0, 0, QStringLiteral("شماره عطف :"), DBEdit_AdvertNo);
    add(0, 1, QStringLiteral("شماره سند :"), DBEdit_DocumentNo);
    add(0, 2, QStringLiteral("تاريخ سند :"), DBEdit_DocumentDate);
    add(1, 0, QStringLiteral("شماره روزانه :"), DBEdit_DaysNo);
    add(1, 1, QStringLiteral("تعداد ضمايم :"), DBEdit_Attach);
    head->addWidget(Label_DocumentState, 1, 4);
    head->addWidget(Label_NameDocumentSpecies, 1, 5);
    add(2, 0, QStringLiteral("تهيه شده در :"), DBEdit_Build);
    add(2, 1, QStringLiteral("صادر کننده :"), DBEdit_Issuant);
    add(2, 2, QStringLiteral("تاييد کننده :"), DBEdit_Seconder);
    head->addWidget(CheckBox_Selected, 3, 0, 1, 2);

    CADO_ShowDocument.setFetchMode(DataSet::FetchMode::Whole);
    const SqlStatement none = fVoucherShownLines(vTables, QString(), 0);
    CADO_ShowDocument.setSql(none.sql, none.values);
    CADO_ShowDocument.open();
    MyDBGrid_ListDetail = fListGrid(&CADO_ShowDocument,
                                    {{QStringLiteral("Row"), QStringLiteral("رديف")},
                                     {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                     {QStringLiteral("CodeFormal"), QStringLiteral("کد تفصيل")},
                                     {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئوليت")},
                                     {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                     {QStringLiteral("Des"), QStringLiteral("توضيحات")},
                                     {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                                     {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
                                     {QStringLiteral("CodeValuta"), QStringLiteral("کد ارز")},
                                     {QStringLiteral("VDebtor"), QStringLiteral("بدهکار_ارز")},
                                     {QStringLiteral("VCreditor"), QStringLiteral("بستانکار_ارز")}},
                                    this);
    MyDBGrid_ListDetail->setObjectName(QStringLiteral("MyDBGrid_ListDetail"));

    Edit_Tot = fReadOnlyEdit(this, QStringLiteral("Edit_Tot"));
    Edit_VTot = fReadOnlyEdit(this, QStringLiteral("Edit_VTot"));
    auto *footer = new QGridLayout;
    footer->addWidget(new QLabel(QStringLiteral("جمع سند(ريالي) :")), 0, 0);
    footer->addWidget(Edit_Tot, 0, 1);
    footer->addWidget(new QLabel(QStringLiteral("جمع سند(ارزي) :")), 0, 2);
    footer->addWidget(Edit_VTot, 0, 3);
    int place = 4;
    for (const auto &[caption, field] : FooterFields) {
        QLineEdit *edit = fReadOnlyEdit(this, QStringLiteral("Edit_") + QLatin1String(field));
        vFooter.insert(QLatin1String(field), edit);
        footer->addWidget(new QLabel(QString::fromUtf8(caption)), place / 4, place % 4);
        footer->addWidget(edit, place / 4, place % 4 + 1);
        place += 2;
    }

    AclFirst->setText(QStringLiteral("سطر اول"));
    AclBack->setText(QStringLiteral("سطر قبل"));
    AclNext->setText(QStringLiteral("سطر بعد"));
    AclLast->setText(QStringLiteral("سطر آخر"));
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { AclPrintPreviewExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    auto *tools = new QToolBar(this);
    tools->addActions({AclFirst, AclBack, AclNext, AclLast, AclPrintPreview, AclExportTo, AclExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addLayout(head);
    layout->addWidget(MyDBGrid_ListDetail, 1);
    layout->addLayout(footer);
    setDataSet(&CADO_ShowDocument);
    resize(1000, 640);
}

TForm_Acc_ShowDocument::~TForm_Acc_ShowDocument()
{
    setDataSet(nullptr);
}

void TForm_Acc_ShowDocument::pManagerForm(int advertNo, const QString &fiscalYear, int row)
{
    vAdvertNo = advertNo;
    vFiscalYear = fiscalYear;
    ADO_Head.close();
    const SqlStatement head = fVoucherShownHead(vTables, fiscalYear, advertNo);
    ADO_Head.setSql(head.sql, head.values);
    ADO_Head.open();
    const auto text = [this](const char *field) {
        return ADO_Head.isEmpty() ? QString() : ADO_Head.value(QLatin1String(field)).toString();
    };
    DBEdit_AdvertNo->setText(text("AdvertNo"));
    DBEdit_DocumentNo->setText(text("DocumentNo"));
    DBEdit_DocumentDate->setText(text("DocumentDate"));
    DBEdit_DaysNo->setText(text("DaysNo"));
    DBEdit_Attach->setText(text("Attach") == QLatin1String("0") ? QString() : text("Attach"));
    Label_DocumentState->setText(text("DocumentState"));
    Label_NameDocumentSpecies->setText(text("NameDocumentSpecies"));
    DBEdit_Build->setText(text("Build"));
    DBEdit_Issuant->setText(text("Issuant"));
    DBEdit_Seconder->setText(text("Seconder"));
    CheckBox_Selected->setChecked(text("Selected") == QLatin1String("1"));
    Edit_Tot->setText(fFormatThousands(fStrToMoney(text("Tot"))));
    Edit_VTot->setText(fFormatNumber(fStrToMoney(text("VTot"))));

    CADO_ShowDocument.close();
    const SqlStatement lines = fVoucherShownLines(vTables, fiscalYear, advertNo);
    CADO_ShowDocument.setSql(lines.sql, lines.values);
    CADO_ShowDocument.open();
    if (!CADO_ShowDocument.locate({QStringLiteral("Row")}, {row})) CADO_ShowDocument.first();
    AclSearchExecute();
}

void TForm_Acc_ShowDocument::AclFetchExecute()
{
    for (auto it = vFooter.begin(); it != vFooter.end(); ++it)
        it.value()->setText(CADO_ShowDocument.value(it.key()).toString());
}

void TForm_Acc_ShowDocument::AclClearExecute()
{
    for (QLineEdit *edit : std::as_const(vFooter))
        edit->clear();
}

void TForm_Acc_ShowDocument::AclPrintPreviewExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pPrintVoucher(vFiscalYear, vAdvertNo);
}

void TForm_Acc_ShowDocument::pPrintVoucher(const QString &fiscalYear, int advertNo)
{
    pShowVoucherPrint(fiscalYear, {advertNo}, this);
}

void TForm_Acc_ShowDocument::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pScreenCursor(Qt::WaitCursor);
    try {
        TForm_Main_ExportTo form(this);
        form.AddFieldToLisBox(&CADO_ShowDocument, MyDBGrid_ListDetail, windowTitle(), windowTitle());
        pScreenCursor(Qt::ArrowCursor);
        fShowFormModal(form);
    } catch (const SqlError &e) {
        pScreenCursor(Qt::ArrowCursor);
        pMsgSqlError(e);
    }
}

void pShowVoucher(const QString &fiscalYear, int advertNo, QWidget *parent, int row)
{
    try {
        TForm_Acc_ShowDocument form(parent);
        form.pManagerForm(advertNo, fiscalYear, row);
        fShowFormModal(form);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
