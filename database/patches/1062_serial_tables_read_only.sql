-- The stored item values, stored serials and serial stock are catalogued with no rights because users' roles
-- never write them: only the definer functions of the item values window and of the document save do. A
-- catalogue row without rights otherwise means a table every user writes for their own rows, so the roles'
-- lack of write privileges is made explicit here and said in each table's comment.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Clr.Tbl_NewObjectSpecial, Tbl_Clr_SerialObject, Clr.Tbl_SerialStock
    FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE Clr.Tbl_NewObjectSpecial IS
    'Special values of items. Read-only to users'' roles: written only by Clr.SP_SetSpecialsDesObject and Clr.SP_DeleteSpecialsObject, which check the item rights.';
COMMENT ON TABLE Tbl_Clr_SerialObject IS
    'Serials stored with warehouse document rows. Read-only to users'' roles: written only inside the document save (its row triggers) and by the recompute, as owner.';
COMMENT ON TABLE Clr.Tbl_SerialStock IS
    'Stock per serial, kept by delta in the document save. Read-only to users'' roles: written only inside the document save (its row triggers) and by the recompute, as owner.';
