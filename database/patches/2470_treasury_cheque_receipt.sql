-- The cheque receipt and the opening balance of received cheques get the rights of their windows: a receipt
-- (kind 207) is saved under the receipt's new, edit and delete rights, and its articles under its own.
SELECT Main.SP_AddRights('[[259, 258, "ايجاد", 5], [260, 258, "ويرايش", 4], [261, 258, "حذف", 4],
                           [262, 258, "صدور سند", 4],
                           [210, 209, "ايجاد", 5], [211, 209, "ويرايش", 4], [212, 209, "حذف", 4]]');
UPDATE Exr.Tbl_DocumentKindRights SET NewRight = 259, EditRight = 260, DeleteRight = 261
 WHERE IndexDocument = 207;
