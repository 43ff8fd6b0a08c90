#include "data/Unit_Localize.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolBox>

namespace {
enum Kind
{
    KindForm = 1,
    KindLabel = 2,
    KindMyDBGrid = 3,
    KindGroupBox = 4,
    KindMenu = 5,
    KindRadioButton = 6,
    KindToolButton = 7,
    KindCheckBox = 8,
    KindNavBarGroup = 9,
    KindNavBarItem = 10,
    KindBitBtn = 11,
    KindTabSheet = 12,
    KindXiButton = 13,
    KindMyEdit = 14,
    KindCheckListBox = 15,
    KindRadioGroup = 16,
    KindAdvGlowButton = 17,
    KindComboBox = 18,
    KindDBLookupComboBox = 19,
    KindDBGridEh = 20,
    KindDBGrid = 21,
    KindStaticText = 22
};

struct ItemText
{
    int index;
    QString caption; // null when the language has none
    bool visible;
};

struct ComponentText
{
    int kind;
    QString name;
    bool visible;
    QString caption; // null when the language has none
    QString hint;
    QList<ItemText> items; // in item order
};

using FormTexts = QList<ComponentText>;

QHash<QString, FormTexts> &cache()
{
    static QHash<QString, FormTexts> texts;
    return texts;
}

// The catalogue's change stamp the cached texts were read under.
QString &cachedStamp()
{
    static QString stamp;
    return stamp;
}

// Forgets the cached texts when the catalogue changed since they were read (by this program or another);
// when the stamp cannot be read nothing stays cached.
void pCheckCatalogueStamp()
{
    QString stamp;
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Stamp FROM Main.Tbl_TextCatalogueStamp"));
        if (q.next()) stamp = q.value(0).toString();
    } catch (const SqlError &) {
    }
    if (stamp.isNull() || stamp != cachedStamp()) cache().clear();
    cachedStamp() = stamp;
}

// A text of the catalogue, or null when there is none (an empty text counts as none).
QString fText(const QVariant &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QString() : text;
}

// The texts of a form in the session's language: two queries, then kept while the catalogue's stamp
// stands. A failed read is not kept, and leaves the form as built.
const FormTexts *fFormTexts(const QString &formName)
{
    pCheckCatalogueStamp();
    const QString key = QString::number(Session.UiLanguageNo) + u'/' + formName;
    if (const auto it = cache().constFind(key); it != cache().constEnd()) return &*it;
    const QString formId =
        QStringLiteral("(SELECT Id FROM Tbl_Main_FormSystems WHERE Name = ? ORDER BY Id LIMIT 1)");
    FormTexts texts;
    QHash<int, qsizetype> byRowId;
    try {
        QSqlQuery components = fOpenQuery(
            QStringLiteral(
                "SELECT c.RowID, c.ComponentType, c.ComponentName, c.ComponentVisible, "
                "cc.CaptionName, ch.HintComponent FROM Tbl_Main_FormComponent c "
                "LEFT JOIN Tbl_Main_ComponentCaption cc ON cc.RefRecNo = c.RowID AND cc.languageType = ? "
                "LEFT JOIN Tbl_Main_ComponentHint ch ON ch.RefRecNo = c.RowID AND ch.languageType = ? "
                "WHERE c.RefRecNo = ") +
                formId + QLatin1String(" ORDER BY c.RowID"),
            {Session.UiLanguageNo, Session.UiLanguageNo, formName});
        while (components.next()) {
            byRowId.insert(components.value(0).toInt(), texts.size());
            texts.append({components.value(1).toInt(),
                          components.value(2).toString(),
                          components.value(3).toInt() == 1,
                          fText(components.value(4)),
                          fText(components.value(5)),
                          {}});
        }
        QSqlQuery items = fOpenQuery(
            QStringLiteral(
                "SELECT i.RefRecNo, i.ComponentItem, i.CaptionName, i.ItemVisible "
                "FROM Tbl_Main_ComponentItemCaption i JOIN Tbl_Main_FormComponent c ON c.RowID = i.RefRecNo "
                "WHERE i.languageType = ? AND c.RefRecNo = ") +
                formId + QLatin1String(" ORDER BY i.RefRecNo, i.ComponentItem"),
            {Session.UiLanguageNo, formName});
        while (items.next())
            texts[byRowId.value(items.value(0).toInt())].items.append(
                {items.value(1).toInt(), fText(items.value(2)), items.value(3).toInt() == 1});
    } catch (const SqlError &) {
        return nullptr;
    }
    return &*cache().insert(key, texts);
}

QObject *fComponent(QWidget *form, const QString &name)
{
    if (name.isEmpty()) return nullptr;
    return form->objectName() == name ? form : form->findChild<QObject *>(name);
}

// The tab widget a page stands in, with the page's index.
std::pair<QTabWidget *, int> fTabOf(QObject *page)
{
    auto *widget = qobject_cast<QWidget *>(page);
    auto *stack = widget ? qobject_cast<QStackedWidget *>(widget->parentWidget()) : nullptr;
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return {tabs, tabs ? tabs->indexOf(widget) : -1};
}

std::pair<QToolBox *, int> fToolBoxOf(QObject *page)
{
    for (QObject *p = page ? page->parent() : nullptr; p; p = p->parent())
        if (auto *box = qobject_cast<QToolBox *>(p))
            return {box, box->indexOf(qobject_cast<QWidget *>(page))};
    return {nullptr, -1};
}

void pSetCaption(QObject *object, const QString &caption)
{
    if (caption.isNull()) return;
    if (auto [tabs, index] = fTabOf(object); tabs && index >= 0)
        tabs->setTabText(index, caption);
    else if (auto [box, item] = fToolBoxOf(object); box && item >= 0)
        box->setItemText(item, caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(caption);
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        group->setTitle(caption);
    else if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(caption);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setText(caption);
}

void pSetHint(QObject *object, const QString &hint)
{
    if (hint.isNull()) return;
    if (auto [tabs, index] = fTabOf(object); tabs && index >= 0)
        tabs->setTabToolTip(index, hint);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setToolTip(hint);
    else if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setToolTip(hint);
}

void pHide(QObject *object)
{
    if (auto [tabs, index] = fTabOf(object); tabs && index >= 0)
        tabs->setTabVisible(index, false);
    else if (auto *menu = qobject_cast<QMenu *>(object))
        menu->menuAction()->setVisible(false);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setVisible(false);
    else if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setVisible(false);
}

// Column titles (and, for a form, hidden columns) of a grid.
void pApplyColumns(QObject *object, const ComponentText &text, bool withVisibility)
{
    auto *grid = qobject_cast<QTableView *>(object);
    QAbstractItemModel *model = grid ? grid->model() : nullptr;
    if (!model) return;
    for (const ItemText &item : text.items) {
        if (item.index < 0 || item.index >= model->columnCount()) continue;
        if (withVisibility && !item.visible)
            grid->setColumnHidden(item.index, true);
        else if (!item.caption.isNull())
            model->setHeaderData(item.index, Qt::Horizontal, item.caption);
    }
}

// The captions of the visible item rows in order; an item without a caption keeps the text it had at
// that index.
QStringList fItemCaptions(const ComponentText &text, const QStringList &builtIn)
{
    QStringList captions;
    for (const ItemText &item : text.items)
        if (item.visible) captions << (item.caption.isNull() ? builtIn.value(item.index) : item.caption);
    return captions;
}

void pApplyItems(QObject *object, const ComponentText &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(object)) {
        QStringList builtIn;
        QVariantList data;
        for (int i = 0; i < combo->count(); ++i) {
            builtIn << combo->itemText(i);
            data << combo->itemData(i);
        }
        combo->clear();
        for (const ItemText &item : text.items)
            if (item.visible)
                combo->addItem(item.caption.isNull() ? builtIn.value(item.index) : item.caption,
                               data.value(item.index));
    } else if (auto *list = qobject_cast<QListWidget *>(object)) {
        QList<QListWidgetItem *> builtIn;
        while (list->count() > 0)
            builtIn << list->takeItem(0);
        for (const ItemText &item : text.items) {
            if (!item.visible) continue;
            QListWidgetItem *original = builtIn.value(item.index);
            auto *row = original ? original->clone() : new QListWidgetItem;
            if (!item.caption.isNull()) row->setText(item.caption);
            list->addItem(row);
        }
        qDeleteAll(builtIn);
    } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
        // A radio group: its buttons are its items, in order.
        pSetCaption(group, text.caption);
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
        QStringList builtIn;
        for (const QRadioButton *button : buttons)
            builtIn << button->text();
        const QStringList captions = fItemCaptions(text, builtIn);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            buttons[i]->setVisible(i < captions.size());
            if (i < captions.size()) buttons[i]->setText(captions[i]);
        }
    }
}

void pApplyToForm(QWidget *form, const ComponentText &text)
{
    if (text.kind == KindForm) {
        if (!text.caption.isNull()) form->setWindowTitle(text.caption);
        return;
    }
    QObject *object = fComponent(form, text.name);
    if (!object || text.kind < KindLabel || text.kind > KindStaticText) return;
    switch (text.kind) {
    case KindMyDBGrid:
    case KindDBGridEh:
    case KindDBGrid:
        pApplyColumns(object, text, true);
        return;
    case KindCheckListBox:
    case KindRadioGroup:
    case KindComboBox:
        pApplyItems(object, text);
        return;
    default:
        break;
    }
    if (!text.visible) {
        pHide(object);
        return;
    }
    pSetHint(object, text.hint);
    switch (text.kind) {
    case KindMyEdit:
    case KindDBLookupComboBox:
        break;
    case KindLabel:
        if (!text.caption.isNull()) {
            pSetCaption(object, u':' + text.caption);
            if (auto *label = qobject_cast<QLabel *>(object)) label->setLayoutDirection(Qt::LeftToRight);
        }
        break;
    default:
        pSetCaption(object, text.caption);
    }
}

void pApplyToFrame(QWidget *frame, const ComponentText &text)
{
    QObject *object = fComponent(frame, text.name);
    if (!object) return;
    switch (text.kind) {
    case KindLabel:
        if (!text.caption.isNull()) pSetCaption(object, text.caption + u':');
        break;
    case KindMyDBGrid:
        pApplyColumns(object, text, false);
        break;
    case KindGroupBox:
    case KindMenu:
    case KindRadioButton:
    case KindToolButton:
    case KindCheckBox:
    case KindNavBarGroup:
    case KindNavBarItem:
    case KindBitBtn:
    case KindTabSheet:
        pSetCaption(object, text.caption);
        break;
    default:
        break;
    }
}

bool fTranslating()
{
    return Session.UiLanguageNo > 0;
}
} // namespace

void pLocalizeForm(QWidget *form, const QString &formName)
{
    if (!form || !fTranslating()) return;
    if (const FormTexts *texts = fFormTexts(formName.isEmpty() ? form->objectName() : formName))
        for (const ComponentText &text : *texts)
            pApplyToForm(form, text);
}

void pLocalizeFrame(QWidget *frame)
{
    if (!frame || !fTranslating()) return;
    if (const FormTexts *texts = fFormTexts(frame->objectName()))
        for (const ComponentText &text : *texts)
            pApplyToFrame(frame, text);
}

QString fMessageText(int rowId)
{
    if (Session.UiLanguageNo < 0) return {};
    try {
        QSqlQuery q =
            fOpenQuery(Session.UiLanguageNo == 0
                           ? QStringLiteral("SELECT MessagesName FROM Tbl_Main_FixedPhrasesAndMessages "
                                            "WHERE RowID = ?")
                           : QStringLiteral("SELECT COALESCE(NULLIF(MessagesTitle, ''), MessagesName) "
                                            "FROM Tbl_Main_FixedPhrasesAndMessages WHERE RowID = ?"),
                       {rowId});
        return q.next() ? q.value(0).toString() : QString();
    } catch (const SqlError &) {
        return {};
    }
}

void pClearLocalizeCache()
{
    cache().clear();
}
