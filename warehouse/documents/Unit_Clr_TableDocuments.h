#pragma once

// The kind chooser of warehouse documents: one large icon per kind of a menu's kind list that the user may
// view; a double click opens the window of that kind with the kind's rights. One chooser per program run,
// owned by the main window, refilled by every menu item; it and the windows it opens are ordinary windows,
// each minimised on its own.

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class TForm_Clr_CellarDocuments;

class TForm_Clr_TableDocuments : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_TableDocuments(QWidget *parent = nullptr);

    // The chooser of the program, created on first use.
    static TForm_Clr_TableDocuments *pCreateForm();
    // Captions the chooser, fills it from the kind list ("{1002}{1003}") and shows it.
    void pManagerForm(const QString &vCaption, const QString &TableIndex);
    // Opens the selected kind (a double click).
    void ListView_DocumentsDblClick();
    // Writes the kind's operation rights into the document window.
    static void pPermissionOperation(int vIndexKind, TForm_Clr_CellarDocuments *Form_CellarDocuments);
    // Opens the window of a kind as a double click on it does; false when refused (the user told). A kind
    // with a window of its own (the purchasing module's) shows the stored document recNo when one is given.
    static bool fOpenKind(int kind, QWidget *owner, int recNo = 0);

    QLabel *StaticText_Caption;
    QListWidget *ListView_Documents;

private:
    void pFill(const QString &TableIndex);
};

// Sending a kind's documents to the branch and receiving them there, the same for every kind.
constexpr int TransferDocumentsRight = 1388;
// The quantity confirmation right, the same for every kind.
constexpr int ConfirmQuantityRight = 1268;
// Whether the session's user holds the right; a right that is not set (0) is never held.
bool fHoldsRight(int right);
// The codes of a kind list in their order: "{" starts a code, "}" ends it; an empty code is 0.
QList<int> fKindList(const QString &text);

// Registers the chooser's hook and the document window's direct opening for the menus.
void pRegisterKindChooser();
