#include "register/Unit_Ass_Controls.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "register/Unit_Ass_PlaceAssetData.h"
#include "register/Unit_Ass_RegisterData.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

QLineEdit *fAssShown(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

TMyEdit *fAssAmountEdit(QWidget *parent, bool computed)
{
    auto *edit = new TMyEdit(parent);
    edit->SetEditMode(edDigit);
    edit->setMaxLength(20);
    edit->SetUseSaparator(true);
    edit->SetSaparator(u',');
    edit->SetHideZero(true);
    if (computed) edit->setReadOnly(true);
    return edit;
}

TMyEdit *fAssDateEdit(QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->SetEditMode(edShamsiDate);
    edit->setInputMask(QStringLiteral("9999/99/99"));
    edit->setMaximumWidth(110);
    return edit;
}

QVariant fAssOrNull(const QVariant &value)
{
    return value.isValid() && !value.isNull() && value.toString() != QLatin1String("0") ? value : QVariant();
}

QLabel *fAssPlaqueLabel(QWidget *parent, const QString &text, TMyEdit *field, bool secondary, int kind)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"plaques\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(label, &QLabel::linkActivated, label, [parent, field, secondary, kind] {
        if (field->isReadOnly() || !field->isEnabled()) return;
        const QString column = secondary ? QStringLiteral("NoSecPlaque") : QStringLiteral("NoPlaque");
        TForm_MultiList list(parent);
        list.FormInit(QStringLiteral("View_Ass_TableAsset"),
                      secondary ? QStringLiteral("لیست پلاکها فرعی") : QStringLiteral("لیست پلاکها"),
                      QStringLiteral("NameAsset"), QStringLiteral("عنوان دارایی"), column,
                      secondary ? QStringLiteral("پلاک فرعی") : QStringLiteral("پلاک"),
                      kind ? QStringLiteral(" And coalesce(Ranking, 0) <= 1 And IndexDocument = ?")
                           : QStringLiteral(" And coalesce(Ranking, 0) <= 1"),
                      kind ? QVariantList{kind} : QVariantList{}, false);
        list.ADO_MultiList->last();
        fShowFormModal(list);
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        field->setText(list.ADO_MultiList->asString(column));
        field->setFocus();
        field->setSelection(qMax(0, field->text().size() - 1), 1);
    });
    return label;
}

namespace {
// Runs the picker on F7 pressed in the field it watches.
class AssKeyF7 : public QObject
{
public:
    AssKeyF7(QWidget *field, QAction *picker) : QObject(field), vPicker(picker)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F7)
            return QObject::eventFilter(watched, event);
        if (vPicker && vPicker->isEnabled()) vPicker->trigger();
        return true;
    }

private:
    QPointer<QAction> vPicker;
};
} // namespace

void pAssKeyF7(QWidget *field, QAction *picker)
{
    new AssKeyF7(field, picker);
}

QString fAssPickMoein(QWidget *owner)
{
    TForm_MultiList list(owner);
    list.pPopupForm(QStringLiteral("Acc_DefineMoein"));
    list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("لیست معین ها"),
                  QStringLiteral("NameMoein"), QStringLiteral("عنوان"), QStringLiteral("CodeMoein"),
                  QStringLiteral("کد"), QStringLiteral(" And Active = 1"), false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return {};
    list.ADO_MultiList->setRecNo(chosen.first());
    return list.ADO_MultiList->asString(QStringLiteral("CodeMoein"));
}

bool fAssPickFormal(QWidget *owner, const QString &title, const QString &condition,
                    const QVariantList &values, QVariant &recNo, QVariant &kind, QVariant &group,
                    QLineEdit *name, const AssPickAdd &add)
{
    TForm_MultiList list(owner);
    if (!add.form.isEmpty()) list.pPopupForm(add.form, add.addRight);
    if (!add.emptyReason.isEmpty()) list.pSetEmptyReason(add.emptyReason);
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), title, QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"), QStringLiteral("CodeFormal"), QStringLiteral("کد"), condition,
                  values, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return false;
    list.ADO_MultiList->setRecNo(chosen.first());
    recNo = list.ADO_MultiList->value(QStringLiteral("RecNo"));
    kind = list.ADO_MultiList->value(QStringLiteral("StateFormal"));
    group = list.ADO_MultiList->value(QStringLiteral("RNGroupFormal"));
    name->setText(list.ADO_MultiList->asString(QStringLiteral("NameFormal")));
    return true;
}

QString fAssProjectWhere()
{
    return QStringLiteral("فعالیت: ") +
           TForm_MultiList::fWhereMade(QStringLiteral("«سرفصل حسابها» → «فعالیت»"), AssProjectAddRight);
}

QString fAssCostCenterWhere()
{
    return QStringLiteral("مرکز مسئولیت از محل استقرار می آید: مراکز مسئولیت در «سرفصل حسابها» → «مراکز "
                          "مسئوليت» تعریف و در «اطلاعات پايه» → «معرفي محلهاي استقرار» با «اضافه کردن مرکز "
                          "هزينه» به محل داده می شوند.");
}

QString fAssResponsibleWhere()
{
    return QStringLiteral("جمعدار هر مرکز مسئولیت محل در «اطلاعات پايه» → «معرفي محلهاي استقرار» → «جمعدار "
                          "اموال» معرفی می شود؛ آن دکمه تا مرکز مسئولیتی به محل داده نشده غیرفعال است.");
}

QString fAssWhereMade(const QString &word)
{
    if (word == QStringLiteral("فعالیت")) return fAssProjectWhere();
    if (word == QStringLiteral("مرکز مسئولیت")) return fAssCostCenterWhere();
    if (word == QStringLiteral("جمعدار")) return fAssResponsibleWhere();
    return {};
}

bool fAssPickGroup(QWidget *owner, QVariant &group, QString &name)
{
    TForm_Main_TreeView tree(owner);
    tree.setWindowTitle(QStringLiteral("گروه دارايي"));
    // Only a group that carries a rule and has no groups under it takes assets.
    tree.pConfTreeView({"Tbl_Ass_SpeciesAsset", "RecNo", "Name", "Child", nullptr, "", "Code"},
                       [](const QString &key) {
                           const bool leafWithRule = fAssGroupTakesAssets(key.toInt());
                           if (!leafWithRule)
                               pMsgError(QStringLiteral("گروه دارایی انتخابی قانون استهلاک ندارد."));
                           return !leafWithRule;
                       });
    fShowFormModal(tree);
    if (!tree.vSelected) return false;
    group = tree.fValue(QStringLiteral("RecNo"));
    name = tree.fValue(QStringLiteral("Name")).toString();
    return true;
}

bool fAssPickPlace(QWidget *owner, QVariant &place, QString &name, QVariant &costCenter,
                   QString &costCenterName, QVariant &costCenterGroup)
{
    TForm_Main_TreeView tree(owner);
    tree.setWindowTitle(QStringLiteral("محل استقرار"));
    tree.pConfTreeView({"Tbl_Ass_PlaceAsset", "RecNo", "Name", "Child", nullptr, "", "Code"},
                       [](const QString &key) {
                           const bool parent = fAssPlaceHasChildren(key.toInt());
                           if (parent) pMsgError(QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است."));
                           return parent;
                       });
    fShowFormModal(tree);
    if (!tree.vSelected) return false;
    place = tree.fValue(QStringLiteral("RecNo"));
    name = tree.fValue(QStringLiteral("Name")).toString();
    costCenter = costCenterGroup = QVariant();
    costCenterName.clear();
    const AssPlaceCostCenter first = fAssPlaceFirstCostCenter(place.toInt());
    if (first.costCenter.isValid()) {
        costCenter = first.costCenter;
        costCenterName = first.name;
        costCenterGroup = first.groupFormal;
    }
    return true;
}
