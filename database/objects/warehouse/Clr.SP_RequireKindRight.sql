-- Refuses, with the standard no-permission text, a session user who holds the right neither itself nor, for
-- the kind of every listed warehouse document (p_heads), through a twin bound to that kind
-- (Main.Fun_HasKindRight): one document outside the user's kinds refuses the whole run. p_heads NULL asks
-- only whether the user holds the right for some kind (the check before the documents are known).
CREATE OR REPLACE FUNCTION Clr.SP_RequireKindRight(p_right integer, p_company integer, p_heads integer[])
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(p_right) THEN
        RETURN;
    END IF;
    IF (p_heads IS NULL AND NOT EXISTS (SELECT 1 FROM Main.Tbl_RightTwins t
                                         WHERE t.RightNo = p_right AND t.DocumentKind IS NOT NULL
                                           AND Main.Fun_HasRight(t.Twin)))
       OR EXISTS (SELECT 1 FROM (SELECT DISTINCT h.IndexDocument FROM Tbl_Clr_HeadDocument h
                                  WHERE h.Company = p_company AND h.RecNo = ANY (p_heads)) k
                   WHERE NOT Main.Fun_HasKindRight(p_right, k.IndexDocument)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege',
            DETAIL = format('right %s', p_right);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RequireKindRight(integer, integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_RequireKindRight IS
    'Raises insufficient_privilege unless the session user holds the right, or its twin for the kind of every listed document. Called by Clr.SP_BuildPosting, Clr.SP_SendPosting and Clr.SP_TakeBackPosting.';
