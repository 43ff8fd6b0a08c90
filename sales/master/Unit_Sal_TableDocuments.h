#pragma once

// The process window: a narrow tool window beside the sales menu with one icon per step of a sale process
// whose form is a user sale form (kinds 3000..3499), in chain order, each with its form's title and icon.
// Double-clicking an icon opens the sale document window ("TForm_Sal_SaleDocuments", through the registry)
// for that form of the process: its pManageForm(form, process), then, when its fErrorProcess() finds no
// error, shown as a window of its own (one at a time, freed when closed); freed at once otherwise. One
// window serves every process item and is refilled by each.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QListWidget;

class TForm_Sal_TableDocuments : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_TableDocuments(QWidget *parent = nullptr);

    QListWidget *ListView_Documents;

    // The one window, made over the owner when there is none yet.
    static TForm_Sal_TableDocuments *pCreateForm(QWidget *owner);
    // Shows the process's steps under the caption, 90 pixels a step and 50, without waiting.
    void pManagerForm(const QString &caption, int process);
    int fProcess() const { return vProcess; }
    // The current icon's form opened; nothing without a current icon.
    void ListView_DocumentsDblClick();
    // The sale document window it opened last, while open.
    static QWidget *fSaleWindow();

private:
    int vProcess = 0;
};
