-- Refuses reading the opening documents of a kind unless it is one of the list's kinds and the session's
-- user holds one of the kind's rights (the installation role reads them all).
CREATE OR REPLACE FUNCTION Exr.SP_CheckOpeningReader(p_company integer, p_kind integer, p_kinds integer[])
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
    k Exr.Tbl_OpeningKinds%ROWTYPE;
BEGIN
    SELECT * INTO k FROM Exr.Tbl_OpeningKinds o WHERE o.IndexDocument = p_kind AND p_kind = ANY (p_kinds);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'نوع سند خزانه نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                                    WHERE a.Company = p_company AND a.UserID = v_user
                                      AND a.StateIndex IN (k.MenuRight, k.NewRight, k.EditRight, k.DeleteRight)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckOpeningReader(integer, integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckOpeningReader IS
    'Refuses a reader of a kind''s opening documents without its rights. Called by Exr.Fun_OpeningDrafts and Exr.Fun_OpeningWarranties.';
