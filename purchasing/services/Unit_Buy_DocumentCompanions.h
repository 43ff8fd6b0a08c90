#pragma once

// The service purchase window's attachments («ضمايم», the shown stored document's files under its kind)
// and long description («توضيحات»: typed while the document is entered and saved with it, read-only
// while browsing, so that the description of a stored document changes only under the save's rules).

class TForm_Buy_BuyDocuments;

namespace BuyCompanionActions {
void pAttach(TForm_Buy_BuyDocuments *window);
void pManage(TForm_Buy_BuyDocuments *window);
void AclAttachmentExecute(TForm_Buy_BuyDocuments *window);
void AclFullDesExecute(TForm_Buy_BuyDocuments *window);
} // namespace BuyCompanionActions
