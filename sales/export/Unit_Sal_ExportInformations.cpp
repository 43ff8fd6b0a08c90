#include "export/Unit_Sal_ExportInformations.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "export/Unit_Sal_DefineBorder.h"
#include "export/Unit_Sal_ExportInformationsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace {
const char *const DeliveryTerms[] = {"درب کارخانه (EXW)",
                                     "مرز (FCA)",
                                     "روی عرشه (FOB)",
                                     "تحویل پای کشتی (FAS)",
                                     "تحویل مرز مقصد با بیمه (CIF)",
                                     "تحویل مرز مقصد بدون بیمه (CFR)"};
const char *const PayTerms[] = {"نقد (Cash in Advance)", "اعتیار اسنادی (LC)", ""};
// A border's province, beside its key in the border box.
constexpr int ProvinceRole = Qt::UserRole + 1;
} // namespace

TForm_Sal_ExportInformations::TForm_Sal_ExportInformations(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_ExportInformations"));
    setWindowTitle(QStringLiteral("اطلاعات صادرات"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("ID")};
    pSetRight(Verb::New, fSaleRight(3255), QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, fSaleRight(3256), QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, fSaleRight(3259));
    vBalloonNew = 0;
    vBalloonChanged = 0;

    const auto readOnly = [this] {
        auto *edit = new TMyEdit(this);
        edit->setReadOnly(true);
        return edit;
    };
    MyEdit_DocumentNo = readOnly();
    MyEdit_DocumentDate = readOnly();
    MyEdit_CompanyName = readOnly();
    MyEdit_CommissionAmount = readOnly();
    MyEdit_Email = readOnly();
    MyEdit_Country = readOnly();
    MyEdit_Valuta = readOnly();
    MyEdit_BorderProvince = readOnly();
    ComboBox_Border = new QComboBox(this);
    connect(ComboBox_Border, &QComboBox::currentIndexChanged, this, [this] {
        MyEdit_BorderProvince->setText(ComboBox_Border->currentData(ProvinceRole).toString());
    });
    ComboBox_Delivery = new QComboBox(this);
    for (const char *term : DeliveryTerms)
        ComboBox_Delivery->addItem(QString::fromUtf8(term));
    ComboBox_Pay = new QComboBox(this);
    for (const char *term : PayTerms)
        ComboBox_Pay->addItem(QString::fromUtf8(term));
    ComboBox_Employee = new QComboBox(this);
    MyEdit_ContractNumber = new TMyEdit(this);
    MyEdit_ContractNumber->setMaxLength(50);
    MyEdit_Commission = new TMyEdit(this);
    MyEdit_ExpirationDate = new TMyEdit(this);
    MyEdit_ExpirationDate->setInputMask(QStringLiteral("9999/99/99;_"));
    Label_Approval1 = new QLabel(this);
    Label_Approval2 = new QLabel(this);

    vFields.bindLookup(ComboBox_Border, QStringLiteral("RNBorder"));
    vFields.bindList(ComboBox_Delivery, QStringLiteral("DeliveryIndex"), 0, 0);
    vFields.bindList(ComboBox_Pay, QStringLiteral("PayInbdex"), 0, 0);
    vFields.bindLookup(ComboBox_Employee, QStringLiteral("RNEmployee"));
    vFields.bindText(MyEdit_ContractNumber, QStringLiteral("ContractNumber"));
    vFields.bindText(MyEdit_Commission, QStringLiteral("Commission"));
    vFields.bindText(MyEdit_ExpirationDate, QStringLiteral("ExpirationDate"));

    AclApprove1 = fAddAction("AclApprove1", QStringLiteral("تاییدیه مدیر فروش"), [this] { pApprove(1); });
    AclApprove2 = fAddAction("AclApprove2", QStringLiteral("تاییدیه مدیر مالی"), [this] { pApprove(2); });
    AclBorder = fAddAction("AclBorder", QStringLiteral("س"), [this] {
        TForm_Sal_DefineBorder form(this);
        form.exec();
        pFillBorders();
        AclFetchExecute();
    });
    AclBorder->setToolTip(QStringLiteral("تعريف مرز"));
    MyEdit_ClearanceCode = readOnly();
    MyEdit_ClearanceCode->setObjectName(QStringLiteral("MyEdit_ClearanceCode"));
    MyEdit_ClearanceName = readOnly();
    AclSelectClearance = fAddAction("AclSelectClearance", QStringLiteral("..."), [this] {
        TForm_MultiList list(this);
        list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("ليست حسابهاي معین"),
                      QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                      QStringLiteral("عنوان"), fSalExportClearanceTerm(), false);
        if (list.exec() != QDialog::Accepted) return;
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        const int key = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
        const bool person = list.ADO_MultiList->value(QStringLiteral("StateFormal")).toInt() == 2;
        pShowClearance(person ? key : 0, person ? 0 : key);
    });
    auto *clearanceButton = new QToolButton(this);
    clearanceButton->setDefaultAction(AclSelectClearance);
    Image_Passport = new QLabel(this);
    Image_Passport->setObjectName(QStringLiteral("Image_Passport"));
    Image_Passport->setFixedSize(100, 125);
    Image_Passport->setFrameShape(QFrame::Box);
    Image_Passport->setAlignment(Qt::AlignCenter);
    Image_Passport->installEventFilter(this);
    connect(ComboBox_Employee, &QComboBox::currentIndexChanged, this, [this] { pShowPassport(); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo});
    toolBar->addSeparator();
    toolBar->addActions(
        {AclApprove1, AclApprove2, AclBorder, AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});
    auto *document = new QGroupBox(this);
    auto *documentFields = new QFormLayout(document);
    documentFields->addRow(QStringLiteral("شماره پیش فاکتور:"), MyEdit_DocumentNo);
    documentFields->addRow(QStringLiteral("تـاريـــخ صدور:"), MyEdit_DocumentDate);
    documentFields->addRow(QStringLiteral("نام شرکت:"), MyEdit_CompanyName);
    documentFields->addRow(QStringLiteral("پست الکترونيک :"), MyEdit_Email);
    documentFields->addRow(QStringLiteral("نام کشور مقصد:"), MyEdit_Country);
    documentFields->addRow(QStringLiteral("ارز:"), MyEdit_Valuta);
    // The terms in two columns, so that the window fits a small screen.
    auto *terms = new QGroupBox(this);
    auto *termColumns = new QHBoxLayout(terms);
    auto *termFields = new QFormLayout;
    auto *termFields2 = new QFormLayout;
    termColumns->addLayout(termFields, 1);
    termColumns->addLayout(termFields2, 1);
    termFields->addRow(QStringLiteral("مرز خروجی:"), ComboBox_Border);
    termFields->addRow(QStringLiteral("استان مرزی :"), MyEdit_BorderProvince);
    termFields->addRow(QStringLiteral("شرایط تحویل:"), ComboBox_Delivery);
    termFields->addRow(QStringLiteral("شرایط پرداخت:"), ComboBox_Pay);
    termFields->addRow(QStringLiteral("نام نماینده شرکت:"), ComboBox_Employee);
    auto *clearance = new QHBoxLayout;
    clearance->addWidget(MyEdit_ClearanceCode);
    clearance->addWidget(clearanceButton);
    clearance->addWidget(MyEdit_ClearanceName, 1);
    termFields2->addRow(QStringLiteral("ترخیص کار:"), clearance);
    termFields2->addRow(QStringLiteral("شماره قرارداد:"), MyEdit_ContractNumber);
    termFields2->addRow(QStringLiteral("کمیسیون (درصد):"), MyEdit_Commission);
    termFields2->addRow(QStringLiteral("مبلغ کمیسیون:"), MyEdit_CommissionAmount);
    termFields2->addRow(QStringLiteral("تاریخ اعتبار پیش فاکتور:"), MyEdit_ExpirationDate);
    auto *approvals = new QGroupBox(QStringLiteral("تاییدیه ها"), this);
    auto *approvalFields = new QFormLayout(approvals);
    approvalFields->addRow(QStringLiteral("مدیر فروش:"), Label_Approval1);
    approvalFields->addRow(QStringLiteral("مدیر مالی:"), Label_Approval2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    // The document, the approvals and the passport side by side, so that the window fits a small screen.
    auto *top = new QHBoxLayout;
    top->addWidget(document, 1);
    top->addWidget(approvals, 1);
    top->addWidget(Image_Passport, 0, Qt::AlignTop);
    vPassportPlace = top;
    layout->addLayout(top);
    layout->addWidget(terms);
    layout->addStretch(1);
    addEditControls({ComboBox_Border, ComboBox_Delivery, ComboBox_Pay, ComboBox_Employee,
                     MyEdit_ContractNumber, MyEdit_Commission, MyEdit_ExpirationDate, clearanceButton});
    setDataSet(&ADO_Export);
    pManegeForm(0);
    resize(760, 600);
}

void TForm_Sal_ExportInformations::pManegeForm(int advertRecNo)
{
    try {
        vAdvert = advertRecNo > 0 ? fSalExportAdvert(advertRecNo) : 0;
        pFillBorders();
        pReadDocument();
        ADO_Export.close();
        const SqlStatement record = fSalExportRecord(vAdvert);
        ADO_Export.setSql(record.sql, record.values);
        ADO_Export.open();
    } catch (const SqlError &error) {
        pMsgError(error.text);
    }
    AclSearchExecute();
}

void TForm_Sal_ExportInformations::pReadDocument()
{
    MyEdit_DocumentNo->clear();
    MyEdit_DocumentDate->clear();
    MyEdit_CompanyName->clear();
    MyEdit_CommissionAmount->clear();
    for (TMyEdit *edit : {MyEdit_Email, MyEdit_Country, MyEdit_Valuta})
        edit->clear();
    ComboBox_Employee->clear();
    if (vAdvert <= 0) return;
    DataSet document;
    const SqlStatement figures = fSalExportDocument(vAdvert);
    document.setSql(figures.sql, figures.values);
    document.open();
    // A document without rows shows nothing of itself.
    if (document.isEmpty() || document.value(QStringLiteral("Rows")).toInt() == 0) return;
    MyEdit_DocumentNo->setText(document.value(QStringLiteral("DocumentNo")).toString());
    MyEdit_DocumentDate->setText(document.value(QStringLiteral("DocumentDate")).toString());
    MyEdit_CompanyName->setText(document.value(QStringLiteral("CodeFormal")).toString() +
                                QStringLiteral(" - ") +
                                document.value(QStringLiteral("NameFormal")).toString());
    MyEdit_CommissionAmount->setProperty("CurTotal", document.value(QStringLiteral("CurTotal")));
    MyEdit_Email->setText(document.value(QStringLiteral("Email")).toString());
    MyEdit_Country->setText(document.value(QStringLiteral("CountryName")).toString());
    if (!document.value(QStringLiteral("ValutaCode")).isNull())
        MyEdit_Valuta->setText(document.value(QStringLiteral("ValutaCode")).toString() +
                               QStringLiteral(" - ") +
                               document.value(QStringLiteral("ValutaName")).toString());
    DataSet staff;
    const SqlStatement representatives = fSalExportStaff(document.value(QStringLiteral("RefFormal")));
    staff.setSql(representatives.sql, representatives.values);
    staff.open();
    for (int i = 0; i < staff.rowCount(); ++i)
        ComboBox_Employee->addItem(staff.valueAt(i, QStringLiteral("FullName")).toString(),
                                   staff.valueAt(i, QStringLiteral("RecNo")));
}

void TForm_Sal_ExportInformations::pFillBorders()
{
    // Active borders are offered; an inactive one stays listed while a record names it.
    ComboBox_Border->clear();
    DataSet borders;
    const SqlStatement offered = fSalExportBorders(vAdvert);
    borders.setSql(offered.sql, offered.values);
    borders.open();
    for (int i = 0; i < borders.rowCount(); ++i) {
        ComboBox_Border->addItem(borders.valueAt(i, QStringLiteral("Title")).toString(),
                                 borders.valueAt(i, QStringLiteral("Id")));
        ComboBox_Border->setItemData(i, borders.valueAt(i, QStringLiteral("Province")), ProvinceRole);
    }
}

void TForm_Sal_ExportInformations::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    const bool has = ADO_Export.isOpen() && !ADO_Export.isEmpty();
    AclNew->setEnabled(!has && vAdvert > 0);
    AclEdit->setEnabled(has);
    AclDelete->setEnabled(has);
    AclApprove1->setEnabled(has);
    AclApprove2->setEnabled(has);
    const auto approval = [this, has](int n) -> QString {
        if (!has || !ADO_Export.value(QStringLiteral("Status%1").arg(n)).toBool())
            return QStringLiteral("تایید نشده");
        return ADO_Export.value(QStringLiteral("UserName%1").arg(n)).toString() + QStringLiteral(" - ") +
               ADO_Export.value(QStringLiteral("Date%1").arg(n)).toString();
    };
    if (!fEditing())
        pShowClearance(has ? ADO_Export.value(QStringLiteral("RNPersonaClearance")).toInt() : 0,
                       has ? ADO_Export.value(QStringLiteral("RNCompanyClearance")).toInt() : 0);
    Label_Approval1->setText(approval(1));
    Label_Approval2->setText(approval(2));
    AclApprove1->setText(has && ADO_Export.value(QStringLiteral("Status1")).toBool()
                             ? QStringLiteral("لغو تاییدیه مدیر فروش")
                             : QStringLiteral("تاییدیه مدیر فروش"));
    AclApprove2->setText(has && ADO_Export.value(QStringLiteral("Status2")).toBool()
                             ? QStringLiteral("لغو تاییدیه مدیر مالی")
                             : QStringLiteral("تاییدیه مدیر مالی"));
    // The commission amount follows the document's rows each time the record is read.
    const QVariant total = MyEdit_CommissionAmount->property("CurTotal");
    const QString percent = has ? ADO_Export.value(QStringLiteral("Commission")).toString() : QString();
    MyEdit_CommissionAmount->setText(
        percent.isEmpty() || !total.isValid()
            ? QString()
            : QString::number(total.toDouble() * percent.toDouble() / 100, 'f', 2));
}

void TForm_Sal_ExportInformations::AclNewExecute()
{
    if (vAdvert <= 0 || (ADO_Export.isOpen() && !ADO_Export.isEmpty())) return;
    TFormBase::AclNewExecute();
}

bool TForm_Sal_ExportInformations::fErrorInsert()
{
    bool ok = true;
    if (!MyEdit_Commission->text().trimmed().isEmpty()) MyEdit_Commission->text().trimmed().toDouble(&ok);
    if (!ok) {
        pMsgInvalid(QStringLiteral("کمیسیون"));
        MyEdit_Commission->setFocus();
        return true;
    }
    return false;
}

void TForm_Sal_ExportInformations::pSave()
{
    const QString commission = MyEdit_Commission->text().trimmed();
    // An unfinished date is no date.
    const QString expiration = MyEdit_ExpirationDate->text().contains(u'_') ||
                                       MyEdit_ExpirationDate->text().remove(u'/').trimmed().isEmpty()
                                   ? QString()
                                   : MyEdit_ExpirationDate->text();
    vSavedId = fSalSaveExport({vNew ? 0 : ADO_Export.value(QStringLiteral("ID")).toInt(), vAdvert,
                               FieldBinder::fLookupKey(ComboBox_Employee), FieldBinder::fLookupKey(ComboBox_Border),
                               ComboBox_Delivery->currentIndex(), ComboBox_Pay->currentIndex(),
                               MyEdit_ContractNumber->text(),
                               commission.isEmpty() ? QVariant() : QVariant(commission),
                               expiration.isEmpty() ? QVariant() : QVariant(expiration),
                               vRNPersonaClearance ? QVariant(vRNPersonaClearance) : QVariant(),
                               vRNCompanyClearance ? QVariant(vRNCompanyClearance) : QVariant(), fEditVersion()});
}

void TForm_Sal_ExportInformations::pDelete()
{
    pSalDeleteExport(ADO_Export.value(QStringLiteral("ID")));
}

QVariantList TForm_Sal_ExportInformations::fSavedKey() const
{
    return {vSavedId};
}

void TForm_Sal_ExportInformations::pApprove(int kind)
{
    if (fEditing() || ADO_Export.isEmpty()) return;
    if (fAccessDenied(kind == 1 ? QStringLiteral("تاییدیه مدیر فروش") : QStringLiteral("تاییدیه مدیر مالی"),
                      fSaleRight(kind == 1 ? 3257 : 3258)))
        return;
    const bool approve = !ADO_Export.value(QStringLiteral("Status%1").arg(kind)).toBool();
    const int id = ADO_Export.value(QStringLiteral("ID")).toInt();
    if (!fInTransaction([&] { pSalApproveExport(id, kind, approve); }))
        return;
    ADO_Export.close();
    ADO_Export.open();
    AclSearchExecute();
}

void TForm_Sal_ExportInformations::pShowClearance(int persona, int company)
{
    vRNPersonaClearance = persona;
    vRNCompanyClearance = company;
    MyEdit_ClearanceCode->clear();
    MyEdit_ClearanceName->clear();
    const int key = persona ? persona : company;
    if (key == 0) return;
    try {
        DataSet formal;
        const SqlStatement account = fSalExportFormal(key);
        formal.setSql(account.sql, account.values);
        formal.open();
        if (formal.isEmpty()) return;
        MyEdit_ClearanceCode->setText(formal.value(QStringLiteral("CodeFormal")).toString());
        MyEdit_ClearanceName->setText(formal.value(QStringLiteral("NameFormal")).toString());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_ExportInformations::pShowPassport()
{
    vPassport = QPixmap();
    Image_Passport->clear();
    const QVariant employee = ComboBox_Employee->currentData();
    if (!employee.isValid() || employee.isNull()) return;
    try {
        const QByteArray bytes = fSalEmployeePassport(employee);
        if (bytes.isEmpty() || !vPassport.loadFromData(bytes)) vPassport = QPixmap();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pFitPassport();
}

void TForm_Sal_ExportInformations::pFitPassport()
{
    if (vPassport.isNull()) {
        Image_Passport->clear();
        return;
    }
    Image_Passport->setPixmap(
        vPassport.scaled(Image_Passport->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TForm_Sal_ExportInformations::pTogglePassport()
{
    vPassportFull = !vPassportFull;
    if (vPassportFull) {
        // Out of its place, over everything below the tool bar.
        vPassportPlace->removeWidget(Image_Passport);
        Image_Passport->setMinimumSize(0, 0);
        Image_Passport->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        pCoverWithPassport();
        Image_Passport->raise();
    } else {
        Image_Passport->setFixedSize(100, 125);
        vPassportPlace->addWidget(Image_Passport, 0, Qt::AlignTop);
    }
    pFitPassport();
}

void TForm_Sal_ExportInformations::pCoverWithPassport()
{
    const auto *bar = findChild<QToolBar *>();
    Image_Passport->setGeometry(rect().adjusted(0, bar ? bar->geometry().bottom() + 1 : 0, 0, 0));
}

bool TForm_Sal_ExportInformations::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image_Passport && event->type() == QEvent::MouseButtonDblClick) {
        pTogglePassport();
        return true;
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_Sal_ExportInformations::resizeEvent(QResizeEvent *event)
{
    TFormBase::resizeEvent(event);
    if (!vPassportFull) return;
    pCoverWithPassport();
    pFitPassport();
}

void TForm_Sal_ExportInformations::pPrint(int mode)
{
    if (fEditing() || !ADO_Export.isOpen() || ADO_Export.isEmpty()) return;
    if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    try {
        DataSet rows;
        const auto titles = [](const auto &terms) {
            QStringList list;
            for (const char *term : terms)
                list << QString::fromUtf8(term);
            return list;
        };
        const SqlStatement print = fSalExportPrintRows(vAdvert, titles(DeliveryTerms), titles(PayTerms));
        rows.setSql(print.sql, print.values);
        rows.open();
        pReportQuery(mode, QStringLiteral("Rep_Sal_ExportInformations"), windowTitle(), rows);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}
