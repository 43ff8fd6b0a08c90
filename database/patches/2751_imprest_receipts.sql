-- Imprest holders' receipts (216): saved, changed and deleted under the rights of their window (new 220; a
-- change or delete of one's own, or of the users one may see, by the edit and delete rights of the cash
-- payment window, 221 and 222).
INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)
VALUES (216, 220, 221, 222)
ON CONFLICT (IndexDocument) DO NOTHING;
