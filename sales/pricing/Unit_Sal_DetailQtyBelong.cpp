#include "pricing/Unit_Sal_DetailQtyBelong.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "pricing/Unit_Sal_DocumentFactorsData.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QStandardItemModel>
#include <QTableView>

namespace {
std::optional<Money> fTypedGiftValue(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    if (plain.isEmpty()) return Money();
    return Money::fromText(plain);
}

QString fGiftNameKey(const char *kind, int key)
{
    return QStringLiteral("%1:%2").arg(QLatin1String(kind)).arg(key);
}
} // namespace

TForm_Sal_DetailQtyBelong::TForm_Sal_DetailQtyBelong(QWidget *parent) : TForm_Sal_DocumentFactors(1, parent)
{
    setObjectName(QStringLiteral("Form_Sal_DetailQtyBelong"));
    setWindowTitle(QStringLiteral("ريز عوامل مقداري"));
    pSetRight(Verb::New, 3119);
    pSetRight(Verb::Edit, 3120);
    pSetRight(Verb::Delete, 3121);
    Label_Price = new QLabel(this);
    static_cast<QVBoxLayout *>(layout())->insertWidget(3, Label_Price);
    AclGiftList = fAddAction(
        "AclGiftList", QStringLiteral("لیست کالاها"), [this] { AclGiftListExecute(); },
        QKeySequence(Qt::Key_F7));
}

void TForm_Sal_DetailQtyBelong::AclGiftListExecute()
{
    const QModelIndex current = MyDBGrid_Exportation->currentIndex();
    if (!vEditingLines || !current.isValid() || current.column() != ColGiftCode) return;
    QStandardItem *code = ADO_Exportation->item(current.row(), ColGiftCode);
    if (!(code->flags() & Qt::ItemIsEditable)) return;
    const std::optional<SaleGiftItem> item =
        fPickGiftItem(this, code->data(KindRole).toInt(), fRowCellar(current.row()));
    if (!item) return;
    code->setText(item->Code);
    ADO_Exportation->item(current.row(), ColGiftName)->setText(item->Name);
}

int TForm_Sal_DetailQtyBelong::fRowCellar(int row) const
{
    QStandardItem *cellar = ADO_Exportation->item(row, ColCellarCode);
    const QString code = cellar->text().trimmed();
    if (code == vNames.value(fGiftNameKey("c", cellar->data(KeyRole).toInt())).code)
        return cellar->data(KeyRole).toInt();
    return fGiftCellar(code);
}

bool TForm_Sal_DetailQtyBelong::fMayChange(const SaleFactorLine &factor, bool edit)
{
    if (!TForm_Sal_DocumentFactors::fMayChange(factor, edit)) return false;
    if (edit && factor.IndexDocumentUse == 1 && factor.IndexAmountType == 1) {
        pMsgError(QStringLiteral("عامل انتخابی اجباری و قطعی می باشد."));
        return false;
    }
    if (vDocument.Form == 0 || vDocument.Process == 0) return true;
    // The form and process say whether gifts may be changed; the save asks the same.
    switch (SalDocumentFactorsData::fGiftPermission(vDocument.Process, vDocument.Form)) {
    case 1:
    case 2:
        return true;
    case 0:
        pMsgError(QStringLiteral("امکان تغییر اشانتیون وجود ندارد."));
        return false;
    case 3:
        pMsgError(QStringLiteral("امکان تغییر عوامل مقداری در این فرم وجود ندارد!"));
        return false;
    default:
        return false;
    }
}

bool TForm_Sal_DetailQtyBelong::fCompleteChoices(QList<SaleFactorChoice> &choices)
{
    try {
        pReadNames(vLines);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    bool added = false;
    for (const SaleFactorLine &line : vLines) {
        if (line.LineKind != 2 || line.RateGift) continue;
        const std::optional<Money> rate =
            fAskGiftPrice(this, vNames.value(fGiftNameKey("o", line.RefObject)).name);
        if (!rate) break;
        auto same = std::find_if(choices.begin(), choices.end(), [&](const SaleFactorChoice &c) {
            return c.Belong == line.RefBelong && c.Key == line.RowKey && c.Gift == line.Gift;
        });
        if (same == choices.end()) {
            SaleFactorChoice choice;
            choice.Belong = line.RefBelong;
            choice.Key = line.RowKey;
            choice.Gift = line.Gift;
            same = choices.insert(choices.end(), choice);
        }
        same->Rate = rate;
        added = true;
    }
    return added;
}

bool TForm_Sal_DetailQtyBelong::fChooseAdded(int belong, QList<SaleFactorChoice> &choices)
{
    if (fFactor(belong).IndexAmountType == 1) return false;
    QMap<int, QList<SaleFactorLine>> byRow;
    for (const SaleFactorLine &line : vLines)
        if (line.LineKind == 2 && line.RefBelong == belong) byRow[line.RowKey] << line;
    try {
        pReadNames(vLines);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    bool changed = false;
    for (auto it = byRow.cbegin(); it != byRow.cend(); ++it) {
        if (it->size() < 2) continue;
        QList<SalDocumentFactorsData::Gift> gifts;
        for (const SaleFactorLine &line : *it) {
            const Named item = vNames.value(fGiftNameKey("o", line.RefObject));
            gifts.append({line.Gift, item.code, item.name});
        }
        TForm_MultiList list(this);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("90"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("300"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
        list.FormInit(SalDocumentFactorsData::fGiftsSource(gifts), QStringLiteral("لیست اشانتونهای "), QString(),
                      true, 0, 0, false);
        QList<int> kept;
        if (list.exec() == QDialog::Accepted && !list.ADO_MultiList->isEmpty())
            for (int row : list.fChosenRecNos()) {
                list.ADO_MultiList->setRecNo(row);
                kept << list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
            }
        for (const SaleFactorLine &line : *it) {
            if (kept.contains(line.Gift)) continue;
            SaleFactorChoice drop;
            drop.Belong = belong;
            drop.Key = line.RowKey;
            drop.Gift = line.Gift;
            drop.Qty = Money();
            choices << drop;
            changed = true;
        }
    }
    return changed;
}

void TForm_Sal_DetailQtyBelong::pReadNames(const QList<SaleFactorLine> &lines)
{
    QList<int> goods, services, units, cellars;
    for (const SaleFactorLine &line : lines) {
        if (!vNames.contains(fGiftNameKey("o", line.RefObject)))
            (line.KindOfService == 2 ? services : goods) << line.RefObject;
        if (!vNames.contains(fGiftNameKey("u", line.RefScruple))) units << line.RefScruple;
        if (line.RefCellar && !vNames.contains(fGiftNameKey("c", line.RefCellar))) cellars << line.RefCellar;
    }
    if (goods.isEmpty() && services.isEmpty() && units.isEmpty() && cellars.isEmpty()) return;
    for (const SalDocumentFactorsData::Name &name :
         SalDocumentFactorsData::fGiftNames(goods, services, units, cellars))
        vNames.insert(name.kind + u':' + QString::number(name.recNo), {name.code, name.name});
}

void TForm_Sal_DetailQtyBelong::pFillLines(const QList<SaleFactorLine> &lines)
{
    const SaleFactorLine factor = fFactor(fCurrentBelong());
    pReadNames(lines);
    ADO_Exportation->clear();
    ADO_Exportation->setHorizontalHeaderLabels(
        {QStringLiteral("رديف"), QStringLiteral("کد کالا"), QStringLiteral("عنوان کالا"),
         QStringLiteral("مقدار"), QStringLiteral("مبلغ"), QStringLiteral("کد انبار"),
         QStringLiteral("کد کالا"), QStringLiteral("عنوان کالا"), QStringLiteral("واحد سنجش"),
         QStringLiteral("مقدار"), QStringLiteral("فی"), QStringLiteral("ارزش")});
    const bool definitive = factor.IndexAmountType == 1;
    bool missing = false;
    for (const SaleFactorLine &line : lines) {
        const SaleFactorRow *row = fRow(line.RowKey);
        auto *number = fCell(row ? QString::number(row->Row) : QString());
        number->setData(line.RowKey, KeyRole);
        number->setData(line.Gift, GiftRole);
        const Named item = vNames.value(fGiftNameKey("o", line.RefObject));
        auto *cellar = fCell(vNames.value(fGiftNameKey("c", line.RefCellar)).code,
                             vEditingLines && line.KindOfService == 1);
        cellar->setData(line.RefCellar, KeyRole);
        // Another item may be given while the factor is not definitive: a goods gift's from its warehouse.
        auto *giftCode = fCell(item.code, vEditingLines && !definitive &&
                                              (line.KindOfService == 2 || line.RefCellar != 0));
        giftCode->setData(line.RefObject, KeyRole);
        giftCode->setData(line.KindOfService, KindRole);
        auto *qty = fCell(line.Qty.toString(), vEditingLines && !definitive);
        qty->setData(line.Qty.toString(), KeyRole);
        auto *rate = fCell(line.RateGift ? line.RateGift->toString() : QString(), vEditingLines);
        rate->setData(line.RateGift ? line.RateGift->toString() : QString(), KeyRole);
        missing = missing || !line.RateGift;
        ADO_Exportation->appendRow(
            {number, fCell(row ? row->Code : QString()), fCell(row ? row->Name : QString()),
             fCell(row ? fFormatNumber(row->Qty) : QString()), fCell(fFormatThousands(line.SumAmount)),
             cellar, giftCode, fCell(item.name), fCell(vNames.value(fGiftNameKey("u", line.RefScruple)).name),
             qty, rate, fCell(fFormatThousands(line.AmountBelong))});
    }
    MyDBGrid_Exportation->horizontalHeader()->setSectionResizeMode(ColGiftName, QHeaderView::Stretch);
    Label_Price->setText(
        missing
            ? QStringLiteral("قیمت اشانتیون‌های بدون قیمت را وارد کنید.")
            : QString());
}

bool TForm_Sal_DetailQtyBelong::fTypedChoices(int belong, QList<SaleFactorChoice> &choices)
{
    for (int r = 0; r < ADO_Exportation->rowCount(); ++r) {
        QStandardItem *cellar = ADO_Exportation->item(r, ColCellarCode);
        QStandardItem *qty = ADO_Exportation->item(r, ColGiftQty);
        QStandardItem *rate = ADO_Exportation->item(r, ColRateGift);
        const std::optional<Money> typedQty = fTypedGiftValue(qty->text());
        const std::optional<Money> typedRate = fTypedGiftValue(rate->text());
        // An emptied quantity is not read as 0, which would drop the gift without a word.
        if (qty->text().trimmed().isEmpty()) {
            pMsgEnter(QStringLiteral("مقدار"));
            MyDBGrid_Exportation->setCurrentIndex(qty->index());
            return false;
        }
        if (!typedQty || typedQty->isNegative()) {
            pMsgInvalid(QStringLiteral("مقدار"));
            MyDBGrid_Exportation->setCurrentIndex(qty->index());
            return false;
        }
        if (!typedRate || typedRate->isNegative()) {
            pMsgInvalid(QStringLiteral("فی"));
            MyDBGrid_Exportation->setCurrentIndex(rate->index());
            return false;
        }
        int cellarKey = cellar->data(KeyRole).toInt();
        const QString cellarCode = cellar->text().trimmed();
        if (cellarCode != vNames.value(fGiftNameKey("c", cellarKey)).code) {
            const int found = fGiftCellar(cellarCode);
            if (found == 0) {
                pMsgInvalid(QStringLiteral("کد انبار"));
                MyDBGrid_Exportation->setCurrentIndex(cellar->index());
                return false;
            }
            cellarKey = found;
        }
        // A gift item typed or picked: one the gift may give from that warehouse, in its main unit.
        QStandardItem *giftCode = ADO_Exportation->item(r, ColGiftCode);
        std::optional<SaleGiftItem> giftItem;
        if (giftCode->text().trimmed() !=
            vNames.value(fGiftNameKey("o", giftCode->data(KeyRole).toInt())).code) {
            giftItem = fGiftItem(giftCode->data(KindRole).toInt(), cellarKey, giftCode->text());
            if (!giftItem) {
                pMsgInvalid(QStringLiteral("کد کالا"));
                MyDBGrid_Exportation->setCurrentIndex(giftCode->index());
                return false;
            }
        }
        const bool changed =
            giftItem || cellarKey != cellar->data(KeyRole).toInt() ||
            typedQty->toString() != qty->data(KeyRole).toString() ||
            (!typedRate->isZero() && typedRate->toString() != rate->data(KeyRole).toString());
        if (!changed) continue;
        const int key = ADO_Exportation->item(r, ColRow)->data(KeyRole).toInt();
        const int gift = ADO_Exportation->item(r, ColRow)->data(GiftRole).toInt();
        choices.removeIf(
            [&](const SaleFactorChoice &c) { return c.Belong == belong && c.Key == key && c.Gift == gift; });
        SaleFactorChoice choice;
        choice.Belong = belong;
        choice.Key = key;
        choice.Gift = gift;
        if (cellarKey != cellar->data(KeyRole).toInt()) choice.Cellar = cellarKey;
        if (giftItem) {
            choice.Object = giftItem->RecNo;
            choice.Scruple = giftItem->Scruple;
        }
        if (typedQty->toString() != qty->data(KeyRole).toString()) choice.Qty = typedQty;
        if (!typedRate->isZero()) choice.Rate = typedRate;
        choices << choice;
    }
    return true;
}
