-- Rights the windows of the common definitions check, held by the server as well.

-- Voucher-line description templates: the fixed-assets templates (system 7) need that window's edit right;
-- the other systems' windows check none.
DROP POLICY IF EXISTS Assets_Insert ON Tbl_Main_DesAccounting;
DROP POLICY IF EXISTS Assets_Update ON Tbl_Main_DesAccounting;
CREATE POLICY Assets_Insert ON Tbl_Main_DesAccounting AS RESTRICTIVE FOR INSERT TO tarvanel_user
    WITH CHECK (RefSystem IS DISTINCT FROM 7 OR Main.Fun_HasRight(3636));
CREATE POLICY Assets_Update ON Tbl_Main_DesAccounting AS RESTRICTIVE FOR UPDATE TO tarvanel_user
    USING (RefSystem IS DISTINCT FROM 7 OR Main.Fun_HasRight(3636))
    WITH CHECK (RefSystem IS DISTINCT FROM 7 OR Main.Fun_HasRight(3636));

-- The document-kind catalogue: any user's bases window adds the system's built-in kinds under their own
-- names; any other kind needs the right to add a numbering base.
DROP POLICY IF EXISTS BuiltIn_Insert ON Tbl_Main_TableDocument;
CREATE POLICY BuiltIn_Insert ON Tbl_Main_TableDocument AS RESTRICTIVE FOR INSERT TO tarvanel_user
    WITH CHECK (Main.Fun_HasRight(21)
                OR EXISTS (SELECT 1 FROM Tbl_Main_BuiltInDocument b
                            WHERE b.IndexDocument = Tbl_Main_TableDocument.IndexDocument
                              AND b.NameDocument = Tbl_Main_TableDocument.NameDocument));
