#include "documents/Unit_Sal_SaleDelivery.h"

#include "Unit_Clr_Settings.h"
#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Sal_SaleDeliveryData.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "weighbridge/Unit_Clr_InfoCarry.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
bool fWarehouseKind(int kind)
{
    return kind >= 1001 && kind <= 1160;
}
} // namespace

bool fSendDocCellar(const SaleProcessChain &process, int priority)
{
    return std::none_of(process.steps.cbegin(), process.steps.cend(), [&](const SaleProcessStep &s) {
        return (fWarehouseKind(s.indexKind) && s.priority < priority) || s.priority > priority;
    });
}

TForm_Sal_SaveDocCellar::TForm_Sal_SaveDocCellar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SaveDocCellar"));
    setWindowTitle(QStringLiteral("صدور سند حواله فروش کالا"));
    setLayoutDirection(Qt::RightToLeft);
    MyEdit_DocumentNo = new TMyEdit(this);
    MyEdit_DocumentNo->setObjectName(QStringLiteral("MyEdit_DocumentNo"));
    MyEdit_DocumentNo->SetEditMode(edDigit);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("شـمـاره ســـنـد :"), this));
    row->addWidget(MyEdit_DocumentNo);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void TForm_Sal_SaveDocCellar::showEvent(QShowEvent *event)
{
    MyEdit_DocumentNo->clear();
    vDocumentNo = 0;
    QDialog::showEvent(event);
}

void TForm_Sal_SaveDocCellar::accept()
{
    const int number = MyEdit_DocumentNo->text().trimmed().toInt();
    if (number <= 0) {
        pMsgEnter(QStringLiteral("شماره سند"));
        MyEdit_DocumentNo->setFocus();
        return;
    }
    vDocumentNo = number;
    QDialog::accept();
}

TForm_Sal_ServiceDocOutCellar::TForm_Sal_ServiceDocOutCellar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_ServiceDocOutCellar"));
    setWindowTitle(QStringLiteral("لیست کالاهای که از انبار خارج می شود"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 480);
    MyDBGrid_Exportation = new TMyDBGrid(this);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    MyDBGrid_Exportation->SetReadOnly(true);
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    const QList<std::pair<const char *, QString>> fields{
        {"Row", QStringLiteral("ردیف خدمات")},        {"CodeObject", QStringLiteral("کد کالا")},
        {"NameObject", QStringLiteral("عنوان کالا")}, {"NameScruple", QStringLiteral("واحد اصلی")},
        {"PriValue", QStringLiteral("مقدار اصلی ")},  {"ForValue", QStringLiteral("مقدار فرعی")},
        {"SerialObject", QStringLiteral("ویژگی")},    {"Des", QStringLiteral("شرح")}};
    for (const auto &[field, caption] : fields) {
        TColumn *column = columns.Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(caption);
    }
    MyDBGrid_Exportation->SetDataSource(&ADO_Exportation);
    AclSendDocument = new QAction(QStringLiteral("صدور سند"), this);
    AclSendDocument->setObjectName(QStringLiteral("AclSendDocument"));
    AclSendDocument->setToolTip(QStringLiteral("صدور اسنار رسید و حواله مصرف انبار"));
    connect(AclSendDocument, &QAction::triggered, this, [this] { AclSendDocumentExecute(); });
    // The prepared list to a workbook (right 30).
    AclExportTo = new QAction(QStringLiteral("خروجی اکسل"), this);
    AclExportTo->setObjectName(QStringLiteral("AclExportTo"));
    connect(AclExportTo, &QAction::triggered, this, [this] {
        pExportList(this, &ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("انبارگردانی"),
                    QStringLiteral("انبارگردانی"));
    });
    // The attributes of the current component, as the warehouse records an issue's.
    AclSpecial = new QAction(QStringLiteral("ویژگی"), this);
    AclSpecial->setObjectName(QStringLiteral("AclSpecial"));
    connect(AclSpecial, &QAction::triggered, this, [this] { AclSpecialExecute(); });
    connect(MyDBGrid_Exportation, &QAbstractItemView::doubleClicked, AclSpecial, &QAction::trigger);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclSendDocument, AclSpecial, AclExportTo});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Exportation);
}

void TForm_Sal_ServiceDocOutCellar::pManagerForm(int indexDocument, int recNo)
{
    Q_UNUSED(indexDocument)
    vRecNoSal = recNo;
    const SqlStatement rows = SaleDeliveryData::fServiceReturnRows(recNo);
    ADO_Exportation.setSql(rows.sql, rows.values);
    ADO_Exportation.open();
}

void TForm_Sal_ServiceDocOutCellar::AclSpecialExecute()
{
    if (!ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()) return;
    const QString item = ADO_Exportation.asString(QStringLiteral("RNObject"));
    if (!fObjectSpecType2(item)) return;
    const int key = ADO_Exportation.value(QStringLiteral("AutoNumber")).toInt();
    // The sets chosen go with the staging row (by its key) into the return's row at the issue.
    TForm_Clr_DetailDocumentSpecial form(this);
    form.BitBtn_OkAndPost->setEnabled(AclSendDocument->isEnabled());
    form.pManagerForm(1, item, QStringLiteral("1085"), QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("0"), ADO_Exportation.asString(QStringLiteral("DRNCellar")),
                      ADO_Exportation.asString(QStringLiteral("NameObject")),
                      ADO_Exportation.asString(QStringLiteral("CodeObject")), false, QStringLiteral("0"), 0,
                      0, 0, key, 0, ADO_Exportation.asString(QStringLiteral("SerialObject")), item, {}, {}, 0,
                      0);
    fShowFormModal(form);
    if (!form.FNotSaveInTableSpecial) return;
    try {
        SaleDeliveryData::pSetServiceReturnSerial(key, form.vSerialObject);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    // Read again: open() keeps an open list as it is.
    ADO_Exportation.close();
    ADO_Exportation.open();
    ADO_Exportation.locate({QStringLiteral("AutoNumber")}, {key});
}

void TForm_Sal_ServiceDocOutCellar::AclSendDocumentExecute()
{
    try {
        TransactionScope transaction;
        vMessages = SaleDeliveryData::fIssueServiceReturn(vRecNoSal);
        transaction.commit();
    } catch (const SqlError &error) {
        pMsgInfo(error.text);
        return;
    }
    if (!vMessages.isEmpty() && vMessages != QLatin1String("0")) pMsgInfo(vMessages.trimmed());
    accept();
}

TSal_SaleDelivery::TSal_SaleDelivery(TForm_Sal_SaleDocuments *form) : QObject(form), vForm(form)
{
    AclExSell = new QAction(QStringLiteral("تحويل"), form);
    AclExSell->setObjectName(QStringLiteral("AclExSell"));
    AclExSell->setToolTip(QStringLiteral("صدور تحويل فروش"));
    AclShowDocCellar = new QAction(QStringLiteral("سند انبار"), form);
    AclShowDocCellar->setObjectName(QStringLiteral("AclShowDocCellar"));
    ToolButton_TransInfo = new QAction(QStringLiteral("اطلاعات حمل"), form);
    ToolButton_TransInfo->setObjectName(QStringLiteral("ToolButton_TransInfo"));
    connect(ToolButton_TransInfo, &QAction::triggered, this, [this] { ToolButton_TransInfoClick(); });
    if (auto *rowsBar = form->findChild<QToolBar *>(QStringLiteral("ToolBar_Rows")))
        rowsBar->addAction(ToolButton_TransInfo);
    connect(AclExSell, &QAction::triggered, this, [this] { AclExSellExecute(); });
    connect(AclShowDocCellar, &QAction::triggered, this, [this] {
        if (!fShowDocCellar(vForm->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt()))
            pMsgError(QStringLiteral("برای این سند حواله انبار صادر نشده است."));
    });
    // One button, the delivery its default and the note in its menu, on the second line of tools: on the
    // header's line it pushed «وضعیت سند» (the confirmation the delivery needs) off a 1366-wide screen.
    if (auto *toolBar = form->findChild<QToolBar *>(QStringLiteral("ToolBar_Rows"))) {
        auto *button = new QToolButton(toolBar);
        button->setObjectName(QStringLiteral("ToolButton_Delivery"));
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setDefaultAction(AclExSell);
        auto *menu = new QMenu(button);
        menu->addActions({AclExSell, AclShowDocCellar});
        button->setMenu(menu);
        vButton = toolBar->addWidget(button);
    }
    // Browse and edit mode move the standard actions; the current document moves the list.
    connect(form->AclNew, &QAction::changed, this, &TSal_SaleDelivery::pManageActions);
    connect(&form->ADO_HeadDocument, &DataSet::currentChanged, this, &TSal_SaleDelivery::pManageActions);
    pManageActions();
}

void TSal_SaleDelivery::pManageActions()
{
    const bool shown = !vForm->ADO_HeadDocument.isEmpty();
    const bool browse = !vForm->fEditing();
    AclExSell->setVisible(vForm->vSendDocCellar);
    AclShowDocCellar->setVisible(vForm->vSendDocCellar);
    if (vButton) vButton->setVisible(vForm->vSendDocCellar);
    AclExSell->setEnabled(browse && shown &&
                          vForm->ADO_HeadDocument.value(QStringLiteral("IndexStatus")).toInt() == 2);
    AclShowDocCellar->setEnabled(browse && shown);
    ToolButton_TransInfo->setEnabled(browse && shown);
}

int TSal_SaleDelivery::fRowDelivery() const
{
    const int recNo = vForm->vRecNo;
    if (recNo <= 0) return 0;
    const DataSet &row = vForm->Rows->ADO_Exportation;
    const int cellar = row.isOpen() && !row.isEmpty() && row.value(QStringLiteral("RNCellar")).toInt() > 0
                           ? row.value(QStringLiteral("RNCellar")).toInt()
                           : vForm->vRNCellar;
    return vForm->vSendDocCellar ? SaleDeliveryData::fCellarDeliveryNote(recNo, cellar)
                                 : SaleDeliveryData::fRowsDeliveryNote(recNo);
}

void TSal_SaleDelivery::ToolButton_TransInfoClick()
{
    if (vForm->fEditing() || vForm->vRecNo <= 0) return;
    if (fAccessDenied(QStringLiteral("اطلاعات حمل"), fSaleRight(3183), vForm->vRecNo, true,
                      QStringLiteral("[Sal].[Tbl_HeadDocument]"), false))
        return;
    if (!vForm->vCostCenter && vForm->MyEdit_CustomerName->text().trimmed().isEmpty()) return;
    const int delivery = fRowDelivery();
    if (delivery <= 0) {
        pMsgInfo(vForm->vSendDocCellar ? QStringLiteral("!حواله تحويل فروشي براي اين سند در انبار پيدا نشد")
                                       : QStringLiteral("!حواله تحويل فروشي براي اين کالا صادر نشده است"));
        return;
    }
    TForm_Clr_InfoCarry carry(vForm);
    carry.pManagerForm(1);
    carry.pSetDocument(delivery, 1124);
    // A form that does not deliver itself only shows the note's shipments.
    if (!vForm->vSendDocCellar) carry.pViewOnly();
    const QPoint corner = vForm->mapToGlobal(QPoint(0, 0));
    carry.move(corner.x() + 20, corner.y() + 227);
    fShowFormModal(carry);
}

bool TSal_SaleDelivery::fShowDocCellar(int recNo)
{
    QList<SaleDeliveryNote> notes;
    try {
        notes = SaleDeliveryData::fNotes(recNo);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    if (notes.isEmpty()) return false;
    return Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"),
                               {notes.first().IndexDocument, notes.first().RecNo})
        .toBool();
}

void TSal_SaleDelivery::AclExSellExecute()
{
    const int recNo = vForm->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    if (recNo <= 0 || vForm->fEditing()) return;
    QString messages;
    try {
        if (SaleDeliveryData::fHasRows(recNo, 1)) {
            int number = 0;
            for (;;) {
                try {
                    TransactionScope transaction;
                    messages = SaleDeliveryData::fDeliver(recNo, number);
                    transaction.commit();
                    break;
                } catch (const SaleDeliveryNumberNeeded &) {
                    TForm_Sal_SaveDocCellar prompt(vForm);
                    if (prompt.exec() != QDialog::Accepted) return;
                    number = prompt.vDocumentNo;
                }
            }
        }
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
        return;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    // The goods the services consist of leave through their consignment return, outside that transaction.
    bool returned = false;
    try {
        if (SaleDeliveryData::fHasServiceParts(recNo)) {
            SaleDeliveryData::pPrepareServiceReturn(recNo);
            TForm_Sal_ServiceDocOutCellar dialog(vForm);
            dialog.pManagerForm(vForm->vIndexDocument, recNo);
            returned = dialog.exec() == QDialog::Accepted;
        }
    } catch (const SqlError &error) {
        pMsgInfo(error.text);
    }
    if (!messages.isEmpty()) pMsgInfo(messages.trimmed());
    vForm->CADO_HeadDocument(recNo);
    if (!messages.isEmpty() || returned) fShowDocCellar(recNo);
}

namespace {
// The sale documents as a base family of the warehouse document window: a sale delivery (1124) or its
// return (1044) takes the goods rows of a sale form's kind (3000-3999), and a purchase invoice (1169) those
// of a sale form (3000-3499) in whose process it follows that form, with what is left of them or the weight
// a ticket weighed out of them. The warehouse save holds what is left again (Clr.SP_CheckBaseTakes).
class SaleCellarBases : public IClrDocumentBases
{
public:
    bool fServes(int BaseKind, int DocumentKind) override
    {
        return BaseKind >= 3000 && ((BaseKind <= 3999 && (DocumentKind == 1124 || DocumentKind == 1044)) ||
                                    (BaseKind <= 3499 && DocumentKind == 1169));
    }

    QList<QVariantMap> fChooseRows(QWidget *owner, const ClrBaseRequest &request) override
    {
        const int delivery = SaleDeliveryData::fDeliveryParty();
        const QList<std::pair<QString, QString>> columns =
            fSaleBaseColumns(QStringLiteral("Debris"), ClrSession.ClrIsWeight,
                             delivery == 1 || delivery == 2 ? QStringLiteral("DNameFormal") : QString());
        const SqlStatement rows =
            SaleDeliveryData::fDeliveryBaseRows(request.BaseKind, request.DocumentKind, request.RecNo,
                                                request.DocumentDate, request.RNCellar, request.RNFormal);
        return RqstPickers::fPickQueryRows(owner, rows.sql, rows.values, request.Title, columns, owner ? owner->width() - 20 : 800);
    }
};
} // namespace

void pRegisterSalCellarBases()
{
    static SaleCellarBases bases;
    Registry::pRegisterService<IClrDocumentBases>(&bases);
}
