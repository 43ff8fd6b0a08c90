#include "pricing/Unit_Sal_FactorEvaluation.h"

#include "data/DataSet.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"

#include <QInputDialog>

std::optional<SaleGiftItem> fPickGiftItem(QWidget *owner, int kind, int cellar)
{
    TForm_MultiList list(owner);
    list.FormInit(fGiftItemsSource(kind, cellar),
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
