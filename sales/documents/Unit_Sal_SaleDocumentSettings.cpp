#include "documents/Unit_Sal_SaleDocumentSettings.h"

#include "documents/Unit_Sal_Functions.h"

#include <algorithm>

namespace {
constexpr SaleColumnText ListColumns[SaleListColumnCount] = {
    {"DocumentNo", "شماره"},
    {"DocumentDate", "تاريخ"},
    {"SerialNo", "سريال"},
    {"CustomerCode", "کد مشتري"},
    {"CustomerName", "عنوان مشتري"},
    {"SellerName", ""},
    {"SupplierName", "تامین کننده"},
    {"SaleCenterCode", "کد مرکز فروش"},
    {"SaleCenterName", "عنوان مرکز فروش"},
    {"CellarCode", "کد انبار"},
    {"CellarName", "عنوان انبار"},
    {"Issuant", "صادر کننده"},
    {"Seconder", "تاييد کننده"},
    {"Status", "وضعيت"},
    {"StatusDes", "توضيحات"},
    {"Document", "شماره عطف حسابداري"},
    {"Sell", "تحويل فروش"},
    {"AutoBelong", "عوامل"},
    {"SumTot", "جمع کل"},
    {"StatusReceipt", "وضعيت پرداخت"},
    {"DayNo", "شماره روزانه"},
    {"Rqst", "درخواست کالا"},
    {"DeliveryStatus", "وضعیت تحویل"},
    {"TreatyNo", "شماره قرارداد"},
    {"DateDetection", "تاریخ پیگیری"},
    {"Modifier", "ویرایش کننده"},
    {"ModifyTime", "تاریخ ایجاد/ویرایش"},
};

// A form code that is a warehouse kind's number.
bool fWarehouseCode(const QString &code)
{
    bool ok = false;
    const int number = code.trimmed().toInt(&ok);
    return ok && number >= 1001 && number <= 1160;
}
} // namespace

SaleColumnText fSaleListColumn(int column)
{
    return ListColumns[column];
}

SaleFormSwitches::SaleFormSwitches(const QVariantMap &row)
{
    for (auto i = row.cbegin(); i != row.cend(); ++i)
        vRow.insert(i.key().toLower(), i.value());
}

bool SaleFormSwitches::on(const QString &column) const
{
    return vRow.value(column.toLower()).toInt() == 1;
}

int SaleFormSwitches::number(const QString &column) const
{
    return vRow.value(column.toLower()).toInt();
}

QString SaleFormSwitches::text(const QString &column) const
{
    return vRow.value(column.toLower()).toString();
}

SaleFormPlace fPlaceForm(const SaleProcessChain &process, int form)
{
    SaleFormPlace place;
    place.activeProcess = process.active;
    const QList<SaleProcessStep> &steps = process.steps;
    const auto at = std::find_if(steps.cbegin(), steps.cend(),
                                 [form](const SaleProcessStep &s) { return s.form == form; });
    if (at == steps.cend()) return place;
    const int i = int(at - steps.cbegin());
    const SaleProcessStep &step = *at;
    place.found = true;
    place.priority = step.priority;
    place.conf = step.conf;
    place.cancel = step.cancel;
    place.finish = step.finish;
    place.nextDocument = i + 1 < steps.size() ? steps[i + 1].indexKind : 0;
    place.firstForm = i == 0 ? 1 : 2;
    if (place.firstForm == 2) {
        const SaleProcessStep &basis = steps[i - 1];
        place.formName = basis.formName;
        place.basisOwnProcess = true;
        place.basisProcess = process.recNo;
        place.basisForm = basis.form;
        place.basisCellar = basis.cellar;
        place.multiUse = basis.multiUse;
        place.priorDocument = basis.indexKind;
        if (!fIsSaleIndex(basis.indexKind)) place.firstForm = 3;
    } else if (process.refStartForm > 0) {
        place.formName = process.startFormName;
        place.basisProcess = process.refStartProcess < 1 ? 0 : process.refStartProcess;
        place.basisForm = process.refStartForm;
        place.basisCellar = process.startCellar;
        place.firstForm = 4;
        place.multiUse = process.startMultiUse;
        place.priorDocument = process.startIndexKind;
    }
    const bool startsElsewhere = process.refStartProcess > 0;
    place.firstFormSal = std::none_of(steps.cbegin(), steps.cend(), [&](const SaleProcessStep &s) {
        return fIsSaleIndex(s.indexKind) && (s.priority < step.priority || startsElsewhere);
    });

    // The earlier forms: those before this one, or every form when the process starts from another.
    bool warehouseBefore = false;
    for (const SaleProcessStep &s : steps) {
        if (s.priority < step.priority && fWarehouseCode(s.formCode)) warehouseBefore = true;
        if (s.priority >= step.priority && !startsElsewhere) continue;
        place.tagCellar += s.cellar ? 1 : 0;
        place.tagTreaty += s.treaty ? 1 : 0;
        place.amountForms += s.amount ? 1 : 0;
        place.tagRcptMethod += s.receiptMethod ? 1 : 0;
        place.refStartProcess = startsElsewhere ? process.refStartProcess : 0;
    }
    place.tagSaleCenter = place.hasBasis() && !place.firstFormSal ? 1 : 0;
    place.tagCustomer = place.hasBasis() ? 1 : 0;
    place.tagDeliverySite = !place.firstFormSal && (warehouseBefore || process.refStartForm >= 1) ? 1 : 0;
    return place;
}

SaleFormLayout fSaleFormLayout(const SaleFormSwitches &form, const SaleFormPlace &place,
                               const QList<int> &accountingKinds, bool sendsDelivery)
{
    SaleFormLayout layout;
    const auto part = [&layout](const QString &name, bool shown) {
        if (shown) layout.shown.insert(name);
    };
    const bool amount = form.on(QStringLiteral("Amount"));
    const bool currency = amount && form.on(QStringLiteral("ExternalSale"));
    for (const char *name : {"ReceiptMethod", "PreReceipt", "Serial", "NoDetection", "DayNo", "DateDetection",
                             "Cellar", "Treaty", "CustomerAccount"})
        part(QLatin1String(name), form.on(QLatin1String(name)));
    part(QStringLiteral("Supplier"), form.on(QStringLiteral("UseSupplier")));
    part(QStringLiteral("Amount"), amount);
    part(QStringLiteral("Currency"), currency);
    part(QStringLiteral("AllDocumentList"), form.on(QStringLiteral("UseAllDocementList")));
    part(QStringLiteral("DeliveryStatus"), form.on(QStringLiteral("UseDeliveryStatus")));
    part(QStringLiteral("SelectForm"), place.hasBasis());
    part(QStringLiteral("Document"), accountingKinds.contains(form.number(QStringLiteral("IndexKind"))));
    for (const char *stock : {"ObjectInv", "CellarInv", "RsvInv", "SaleInv"})
        part(QStringLiteral("Stock:") + QLatin1String(stock), form.on(QLatin1String(stock)));

    bool *c = layout.rowColumns;
    std::fill(c, c + SaleRowColumnCount, true);
    c[tcAdvertNo] = place.hasBasis();
    c[tcCodeCellar] = c[tcNameCellar] =
        form.on(QStringLiteral("Cellar")) && form.on(QStringLiteral("DCellar"));
    c[tcBarCode] = form.on(QStringLiteral("BarCode"));
    c[tcToleranceQty] = form.on(QStringLiteral("Tolerance"));
    c[tcRate] = c[tcAmount] = amount;
    for (int col : {tcNameValuta, tcCurRate, tcCurAmount, tcCurEqualRate})
        c[col] = currency;
    c[tcDCodeSaleCenter] = form.on(QStringLiteral("DSaleCenter"));
    c[tcDCodeProject] = form.on(QStringLiteral("DProject"));
    c[tcSaleMethodName] = form.on(QStringLiteral("DSaleMethod"));
    c[tcDeliverySiteName] = form.on(QStringLiteral("DDeliverySite"));
    c[tcRcptMethodName] = form.on(QStringLiteral("DReceiptMethod"));
    c[tcSerialObject] = form.on(QStringLiteral("RowSerial"));
    c[tcCodeSpecial] = form.on(QStringLiteral("CodeSpecial"));
    c[tcMasterObjectName] = c[tcMasterAmount] = c[tcMasterScruple] = form.on(QStringLiteral("ReciveVoucher"));

    bool *l = layout.listColumns;
    std::fill(l, l + SaleListColumnCount, true);
    l[LstSerialNo] = form.on(QStringLiteral("Serial"));
    l[LstSupplierName] = form.on(QStringLiteral("UseSupplier"));
    l[LstDocument] = layout.has(QStringLiteral("Document"));
    l[LstSell] = sendsDelivery;
    l[LstDayNo] = form.on(QStringLiteral("DayNo"));
    l[LstRqst] = form.on(QStringLiteral("RqstObject"));
    l[LstDeliveryStatus] = form.on(QStringLiteral("UseDeliveryStatus"));

    layout.exceptColumn = form.on(QStringLiteral("RejectDes")) ? tcDes : -1;
    bool ok = false;
    const int start = form.text(QStringLiteral("StartColumn")).trimmed().toInt(&ok);
    layout.startColumn = ok ? start : 4;
    if (place.hasBasis())
        layout.startColumn = tcAdvertNo;
    else if (!form.on(QStringLiteral("Cellar")) && (layout.startColumn == 3 || layout.startColumn == 4))
        layout.startColumn = tcCodeObject;
    else if (!c[tcBarCode] && layout.startColumn == 5)
        layout.startColumn = tcCodeObject;
    return layout;
}

QString fProcessError(const SaleProcessChain &process, int form)
{
    const QList<SaleProcessStep> &steps = process.steps;
    for (int i = 1; i < steps.size(); ++i) {
        if (steps[i].form != form) continue;
        const SaleProcessStep &basis = steps[i - 1];
        const SaleProcessStep &step = steps[i];
        // Each refusal says where the forms' settings are made to agree (the server's save says the same).
        if (basis.costCenter != step.costCenter)
            return QStringLiteral("فرم %1 و %2 در مشتري و مرکز مسئوليت تفاوت دارند.\n"
                                  "در «فرآيند فروش» > «معرفي فرم فروش» > «تنظيمات» > «جزئيات بالاي فرم» "
                                  "«انتخاب مرکز هزينه» دو فرم را يکسان کنيد.")
                .arg(basis.formName, step.formName);
        if (basis.cellar && !step.cellar)
            return QStringLiteral(
                       "در فرم %1 انبار فعال مي باشد.\n"
                       "فرم %2 که پس از آن در فرآيند مي آيد نيز انبار مي خواهد: در «فرآيند فروش» > "
                       "«معرفي فرم فروش» فرم %2 را برگزينيد و در «تنظيمات» > «جزئيات بالاي فرم» "
                       "«نوع موجودی» را تيک بزنيد.")
                .arg(basis.formName, step.formName);
        return {};
    }
    return {};
}
