#include "loanfund/Unit_Loan_RequestForm.h"

#include "loanfund/Unit_Loan_RequestFormData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/FieldBinder.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TLoanRequestForm::TLoanRequestForm(const QString &table, const char *name, const QString &title, int rightNew,
                                   QWidget *parent)
    : TLoanRecordForm(table, parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(title);
    pSetRight(Verb::New, rightNew);
    pSetRight(Verb::Edit, rightNew + 1);
    pSetRight(Verb::Delete, rightNew + 2);
    ComboBox_Persona =
        fLookupField(QStringLiteral("RecNoPersona"), QStringLiteral("متقاضی :"), fLoanApplicantKeys());
}

QGridLayout *TLoanRequestForm::fOperationButtons(QWidget *panel, const QList<LoanOperation> &operations,
                                                 int columns)
{
    auto *buttons = new QGridLayout;
    int i = 0;
    for (const LoanOperation &operation : operations) {
        const QString name = QLatin1String(operation.name);
        const QByteArray objectName = QByteArray("Button_") + operation.name;
        QPushButton *button =
            fNamedButton(objectName.constData(), QString::fromUtf8(operation.caption), panel);
        connect(button, &QPushButton::clicked, this, [this, name] {
            if (fConfirmOperation(name)) fRunOperation(name);
        });
        vOperations.insert(name, button);
        buttons->addWidget(button, i / columns, i % columns);
        ++i;
    }
    return buttons;
}

QHBoxLayout *TLoanRequestForm::fPaymentsPage(const QList<QPair<QString, QString>> &columns,
                                             const QStringList &summed)
{
    for (const auto &column : columns)
        if (summed.contains(column.first)) vSummedPayments << column;
    TabSheet_Payments = new QWidget(this);
    TabSheet_Payments->setObjectName(QStringLiteral("TabSheet_Payments"));
    auto *page = new QVBoxLayout(TabSheet_Payments);
    page->setContentsMargins(2, 2, 2, 2);
    ADO_Payments = new DataSet(this);
    MyDBGrid_Payments = fListGrid(ADO_Payments, columns, TabSheet_Payments);
    MyDBGrid_Payments->setObjectName(QStringLiteral("MyDBGrid_Payments"));
    page->addWidget(MyDBGrid_Payments, 1);
    auto *booklet = new QHBoxLayout;
    const QList<QPair<const char *, ListPrint>> buttons{{"چاپ دفترچه قسط", ListPrint::Print},
                                                        {"پیش نمایش ", ListPrint::Preview},
                                                        {"تنظیمات چاپ", ListPrint::Design}};
    for (const auto &[caption, kind] : buttons) {
        QPushButton *button = fNamedButton(kind == ListPrint::Print     ? "BitBtn_PrintBooklet"
                                           : kind == ListPrint::Preview ? "BitBtn_PreviewBooklet"
                                                                        : "BitBtn_DesignBooklet",
                                           QString::fromUtf8(caption), TabSheet_Payments);
        connect(button, &QPushButton::clicked, this, [this, kind] {
            if (ADO_Payments->isOpen() && !ADO_Payments->isEmpty())
                pPrintList(this, kind, QStringLiteral("Rep_Loan_Payments"), *ADO_Payments);
        });
        booklet->addWidget(button);
    }
    QPushButton *excel =
        fNamedButton("BitBtn_ExportBooklet", QStringLiteral("ارسال به اکسل"), TabSheet_Payments);
    connect(excel, &QPushButton::clicked, this, [this] {
        if (!ADO_Payments->isOpen() || fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel))
            return;
        pExportList(this, ADO_Payments, MyDBGrid_Payments, QStringLiteral("دفترچه اقساط"),
                    QStringLiteral("دفترچه اقساط"));
    });
    booklet->addWidget(excel);
    Label_PaymentsFooter = new QLabel(TabSheet_Payments);
    Label_PaymentsFooter->setObjectName(QStringLiteral("Label_PaymentsFooter"));
    page->addWidget(Label_PaymentsFooter);
    page->addLayout(booklet);
    return booklet;
}

void TLoanRequestForm::pShowPaymentsFooter()
{
    if (!ADO_Payments->isOpen()) {
        Label_PaymentsFooter->clear();
        return;
    }
    QStringList parts{QStringLiteral("تعداد: ") + QString::number(ADO_Payments->recordCount())};
    for (const auto &[field, caption] : std::as_const(vSummedPayments)) {
        Money sum;
        for (int i = 0; i < ADO_Payments->recordCount(); ++i)
            sum += Money::fromText(ADO_Payments->valueAt(i, field).toString()).value_or(Money());
        parts << caption + QStringLiteral(": ") +
                     (sum == Money() ? QStringLiteral("0") : fFormatThousands(sum));
    }
    Label_PaymentsFooter->setText(parts.join(QStringLiteral("    ")));
}

void TLoanRequestForm::pPlaceLists(const QString &requests, const QList<TLoanRequestMembers::Group> &groups,
                                   bool searchBarSetting)
{
    auto *main = qobject_cast<QBoxLayout *>(layout());
    main->removeWidget(MyDBGrid_List);
    PageControl_Requests = new TLoanRequestMembers(requests, groups, MyDBGrid_List, this, searchBarSetting);
    main->addWidget(PageControl_Requests, 1);
    if (TabSheet_Payments) PageControl_Requests->addTab(TabSheet_Payments, QStringLiteral("اقساط"));
    connect(PageControl_Requests, &TLoanRequestMembers::filterChanged, this, [this] { pFilterList(); });
    connect(PageControl_Requests, &TLoanRequestMembers::searchRequested, this,
            [this](const QString &number) { fSearchRequest(number); });
    connect(PageControl_Requests, &TLoanRequestMembers::memberChanged, this, [this](int member) {
        if (fEditing() && vId <= 0 && member > 0) FieldBinder::pSetLookupKey(ComboBox_Persona, member);
    });
    connect(ADO_List, &DataSet::currentChanged, this, [this] {
        if (!fEditing() && PageControl_Requests->RadioButton_All->isChecked() && !ADO_List->isEmpty())
            PageControl_Requests->pLocateMember(ADO_List->value(QStringLiteral("RecNoPersona")).toInt());
    });
}

void TLoanRequestForm::pLockOperations(const QList<LoanOperation> &operations)
{
    const bool browse = !fEditing() && vId > 0;
    const int status =
        ADO_List->isEmpty() ? -2 : ADO_List->value(QStringLiteral("RequestStatus_Index")).toInt();
    const bool payments = ADO_Payments->isOpen() && !ADO_Payments->isEmpty();
    pLockLoanOperations(operations, vOperations, browse, status, payments);
}

bool TLoanRequestForm::fApplicantRefused(int persona)
{
    const LoanMemberEmployment member = fLoanMemberEmployment(persona);
    if (!member.employed) {
        pMsgError(QStringLiteral("اطلاعات استخدامی پرسنل یافت نشد!"));
        return true;
    }
    if (!member.active) {
        pMsgError(QStringLiteral("پرسنل مورد نظر در تاریخ ") + member.workEnd +
                  QStringLiteral(" ترک کار کرده است."));
        return true;
    }
    return false;
}
