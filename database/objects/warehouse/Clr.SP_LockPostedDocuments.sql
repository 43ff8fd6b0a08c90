-- Locks the headers of the documents a posting or take-back works on, in key order (so two runs never wait
-- on each other crosswise), and refuses a user who may not read the kind of any one of them.
CREATE OR REPLACE FUNCTION Clr.SP_LockPostedDocuments(p_company integer, p_heads integer[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kinds integer[] := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL ELSE Clr.Fun_ReadableKinds() END;
BEGIN
    PERFORM 1 FROM Tbl_Clr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = ANY (p_heads)
     ORDER BY h.RecNo FOR UPDATE;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = ANY (p_heads)
                  AND v_kinds IS NOT NULL AND NOT h.IndexDocument = ANY (v_kinds)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_LockPostedDocuments(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_LockPostedDocuments IS
    'Locks posted or posting warehouse documents and checks the user may read each one''s kind. Called by Clr.SP_SendPosting and Clr.SP_TakeBackPosting.';
