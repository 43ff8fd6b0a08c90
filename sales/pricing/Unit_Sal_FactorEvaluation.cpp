#include "pricing/Unit_Sal_FactorEvaluation.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"

#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QVariant>

namespace {
// Exact numbers travel as texts: a JSON number would pass through a double.
template <int Places> QJsonValue fExact(const FixedDecimal<Places> &value)
{
    return value.toString();
}

void pKey(QJsonObject &object, const char *name, int value)
{
    if (value != 0) object.insert(QLatin1String(name), value);
}

template <int Places> FixedDecimal<Places> fNumber(const QVariant &value)
{
    return FixedDecimal<Places>::fromText(value.toString()).value_or(FixedDecimal<Places>());
}
} // namespace

QString fSaleFactorDocumentJson(const SaleFactorDocument &document)
{
    QJsonObject object{{QStringLiteral("Date"), document.Date}};
    pKey(object, "Customer", document.Customer);
    pKey(object, "SaleCenter", document.SaleCenter);
    pKey(object, "SaleMethod", document.SaleMethod);
    pKey(object, "DeliverySite", document.DeliverySite);
    pKey(object, "Process", document.Process);
    pKey(object, "CustomerGroup", document.CustomerGroup);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString fSaleFactorRowsJson(const QList<SaleFactorRow> &rows)
{
    QJsonArray array;
    for (const SaleFactorRow &row : rows) {
        QJsonObject object{{QStringLiteral("Key"), row.Key},
                           {QStringLiteral("Kind"), row.Kind},
                           {QStringLiteral("Qty"), fExact(row.Qty)},
                           {QStringLiteral("Rate"), fExact(row.Rate)},
                           {QStringLiteral("CurEqualRate"), fExact(row.CurEqualRate)}};
        pKey(object, "Row", row.Row);
        pKey(object, "Object", row.Object);
        pKey(object, "Scruple", row.Scruple);
        pKey(object, "PriScruple", row.PriScruple);
        pKey(object, "ForScruple", row.ForScruple);
        pKey(object, "SaleCenter", row.SaleCenter);
        pKey(object, "SaleMethod", row.SaleMethod);
        pKey(object, "DeliverySite", row.DeliverySite);
        pKey(object, "DRecNo", row.DRecNo);
        if (row.PriQty) object.insert(QStringLiteral("PriQty"), fExact(*row.PriQty));
        if (row.ForQty) object.insert(QStringLiteral("ForQty"), fExact(*row.ForQty));
        if (row.Amount) object.insert(QStringLiteral("Amount"), fExact(*row.Amount));
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString fSaleFactorChoicesJson(const QList<SaleFactorChoice> &choices)
{
    QJsonArray array;
    for (const SaleFactorChoice &choice : choices) {
        QJsonObject object{{QStringLiteral("Belong"), choice.Belong}};
        pKey(object, "Key", choice.Key);
        pKey(object, "Gift", choice.Gift);
        pKey(object, "Cellar", choice.Cellar);
        pKey(object, "Object", choice.Object);
        pKey(object, "Scruple", choice.Scruple);
        if (choice.Parameter) object.insert(QStringLiteral("Parameter"), fExact(*choice.Parameter));
        if (choice.Qty) object.insert(QStringLiteral("Qty"), fExact(*choice.Qty));
        if (choice.Rate) object.insert(QStringLiteral("Rate"), fExact(*choice.Rate));
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<SaleFactorLine> fEvaluateSaleFactors(const SaleFactorDocument &document,
                                           const QList<SaleFactorRow> &rows,
                                           const QList<SaleFactorChoice> &choices)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT LineKind, RowKey, RefBelong, BelongCode, BelongName, IndexType, IndexDocumentUse,"
            " IndexAmountType, IndexValue, CalOrdering, SumAmount, Amount, AmountBelong,"
            " CurAmountBelong, IsChange, Gift, RefCellar, RefObject, KindOfService, RefScruple,"
            " PriScruple, ForScruple, Qty, PriQty, ForQty, RateGift, IsLock"
            " FROM Sal.SP_BelongTODetailDocument(?, ?::jsonb, ?::jsonb, ?::jsonb)"),
        {Session.CompanyCode, fSaleFactorDocumentJson(document), fSaleFactorRowsJson(rows),
         fSaleFactorChoicesJson(choices)});
    QList<SaleFactorLine> lines;
    while (q.next()) {
        SaleFactorLine line;
        line.LineKind = q.value(0).toInt();
        line.RowKey = q.value(1).toInt();
        line.RefBelong = q.value(2).toInt();
        line.BelongCode = q.value(3).toString();
        line.BelongName = q.value(4).toString();
        line.IndexType = q.value(5).toInt();
        line.IndexDocumentUse = q.value(6).toInt();
        line.IndexAmountType = q.value(7).toInt();
        line.IndexValue = q.value(8).toInt();
        line.CalOrdering = q.value(9).toInt();
        line.SumAmount = fNumber<4>(q.value(10));
        line.Amount = fNumber<8>(q.value(11));
        line.AmountBelong = fNumber<4>(q.value(12));
        line.CurAmountBelong = fNumber<4>(q.value(13));
        line.IsChange = q.value(14).toInt() == 1;
        line.Gift = q.value(15).toInt();
        line.RefCellar = q.value(16).toInt();
        line.RefObject = q.value(17).toInt();
        line.KindOfService = q.value(18).toInt();
        line.RefScruple = q.value(19).toInt();
        line.PriScruple = q.value(20).toInt();
        line.ForScruple = q.value(21).toInt();
        line.Qty = fNumber<4>(q.value(22));
        line.PriQty = fNumber<4>(q.value(23));
        line.ForQty = fNumber<4>(q.value(24));
        if (!q.value(25).isNull()) line.RateGift = fNumber<4>(q.value(25));
        line.IsLock = q.value(26).toInt() == 1;
        lines << line;
    }
    return lines;
}

Money fSaleFactorsSum(const QList<SaleFactorLine> &lines, int indexType)
{
    Money sum;
    for (const SaleFactorLine &line : lines)
        if (line.LineKind != 0 && line.IndexType == indexType) sum += line.AmountBelong;
    return sum;
}

Money fSaleFactorsNet(const QList<SaleFactorLine> &lines)
{
    return fSaleFactorsSum(lines, 1) - fSaleFactorsSum(lines, 2);
}

namespace {
// The list's query: kind, warehouse and company are whole numbers the program gives (the company counts only
// for the installation's role).
QString fGiftItemsSql(int kind, int cellar)
{
    return QStringLiteral("(SELECT g.*, %1 AS Company FROM Sal.Fun_GiftItems(%2, %3, %1) g) AS Tbl")
        .arg(Session.CompanyCode)
        .arg(kind == 2 ? 2 : 1)
        .arg(cellar > 0 ? QString::number(cellar) : QStringLiteral("NULL"));
}
} // namespace

int fGiftCellar(const QString &code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineCellar WHERE Company = ? AND CodeCellar = ?"),
                             {Session.CompanyCode, code});
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<SaleGiftItem> fGiftItem(int kind, int cellar, const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, Code, Name, RNScruple, RNSecScruple FROM Sal.Fun_GiftItems(?, ?, ?)"
                       " WHERE Code = ?"),
        {kind == 2 ? 2 : 1, cellar > 0 ? QVariant(cellar) : QVariant(QMetaType(QMetaType::Int)),
         Session.CompanyCode, code.trimmed()});
    if (!q.next()) return std::nullopt;
    return SaleGiftItem{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                        q.value(4).toInt()};
}

std::optional<SaleGiftItem> fPickGiftItem(QWidget *owner, int kind, int cellar)
{
    TForm_MultiList list(owner);
    list.FormInit(fGiftItemsSql(kind, cellar),
                  kind == 2 ? QStringLiteral("لیست خدمات") : QStringLiteral("لیست کالاها"),
                  QStringLiteral("Code"), QStringLiteral("کد کالا"), QStringLiteral("Name"),
                  QStringLiteral("عنوان کالا"), QString(), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return std::nullopt;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return SaleGiftItem{list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                        list.ADO_MultiList->value(QStringLiteral("Code")).toString(),
                        list.ADO_MultiList->value(QStringLiteral("Name")).toString(),
                        list.ADO_MultiList->value(QStringLiteral("RNScruple")).toInt(),
                        list.ADO_MultiList->value(QStringLiteral("RNSecScruple")).toInt()};
}

std::optional<Money> fAskGiftPrice(QWidget *owner, const QString &name)
{
    const QString caption = QStringLiteral("قیمت محصولات فاقد اعلامیه قیمت");
    const QString prompt = QStringLiteral("لطفا قیمت ") + name + QStringLiteral(" را وارد کنید:");
    for (;;) {
        QString typed;
        bool ok = false;
        if (ScriptedResponder::active()) {
            // The test's answer is the typed text, "Cancel" for none.
            typed = ScriptedResponder::respond({QStringLiteral("InputQuery"),
                                                caption,
                                                prompt,
                                                {},
                                                {QStringLiteral("Ok"), QStringLiteral("Cancel")},
                                                {}},
                                               QStringLiteral("Cancel"));
            ok = typed != QLatin1String("Cancel");
        } else {
            typed = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, QString(), &ok);
        }
        if (!ok) return std::nullopt;
        typed = typed.trimmed();
        typed.remove(u',');
        const std::optional<Money> price = Money::fromText(typed);
        if (price && !price->isZero() && !price->isNegative()) return price;
    }
}
