#pragma once

// Routines the salary-item windows share: the captions of an item's group, kind and input type, and the
// server's lists of what uses an item or an employment type.

#include <QString>
#include <QStringList>

class DataSet;
class QComboBox;
class QLayout;
class QWidget;
class TFormBase;
class TMyDBGrid;

// "مزايا", "کسورات", "اطلاعاتي" by AgentTypeIndex.
QStringList fAgentCaptions();
// The SQL text of a caption column (AgentType, BehoofType, INType) of the item table aliased m.
QString fBehoofCaptionColumns();

// The first use of the item or type of the session's company (dbo.Fun_Fee_BehoofUses,
// dbo.Fun_Fee_EmployeeTypeUses), empty when it has none. A check that fails throws SqlError: it never
// counts as no use.
QString fBehoofUse(int behoofCode);
QString fEmployeeTypeUse(int employeeCode);

// A monthly item about to be deleted or given another kind: when the company's time-card templates map it,
// asks «با حذف عامل کارکرد ماهانه این عامل از قالب تنظیمات کارت ساعت زنی حذف می شود» / «این عامل حذف
// شود؟». False on No (the change stops); true otherwise, *release set when the template rows are to go.
bool fTimeCardItemQuestion(int behoofCode, bool *release);
// In the change's transaction: the server may take the item's template rows with it.
void pReleaseTimeCardItem(int behoofCode);

// What a system code (100 and up) means to the calculation, the insurance and the tax files, as the item
// window tells it; empty for a code below 100, a general line for one the system gives no meaning.
QString fSystemItemMeaning(int behoofCode);

// The follow flag ("Tag") of a data module's list that the window edits: 1 while the window browses, 0
// while it edits and once it has closed.
void pFollowList(TFormBase *form, DataSet *list);

// Fills a list box with the rows of a list: the key field as the entry's data, the caption field as its
// text; an unopened list gives none.
void pFillCombo(QComboBox *box, const DataSet &list, const QString &keyField, const QString &captionField);

// A list box of the window, by name, with its entries.
QComboBox *fCombo(QWidget *parent, const char *name, const QStringList &entries = {});

// A definition window's layout: the verbs' tool bar (text only) above the fields and the list; edit and
// browse name the controls that work while a row is edited and while the list is browsed.
void pLayOutDefinition(TFormBase *form, QLayout *fields, TMyDBGrid *list, const QList<QWidget *> &edit,
                       const QList<QWidget *> &browse);

// The employment type and insurance whose item settings a window shows.
struct BehoofPair
{
    int employee = -1;
    QString employeeName;
    int insurance = -1;
    QString insuranceName;
};
