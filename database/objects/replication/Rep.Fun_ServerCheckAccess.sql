-- The server check of a protected action (fAccessDenied asks it while replication is on): RecNo -1 when
-- the record came from another server (its key lies in that server's range: a change made here would not
-- reach it, and its next change would overwrite this one); no row when the company names servers but none
-- of them as this one, so this server cannot tell its own records; 0 otherwise. A company without servers,
-- or whose current server is not active, is not replicated here: 0. A sent record of a form whose rule on
-- this server forbids a change after sending is -1 as well.
CREATE OR REPLACE FUNCTION Rep.Fun_ServerCheckAccess(p_company integer, p_right integer, p_recno integer,
                                                     p_table text)
RETURNS TABLE (RecNo integer) LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_self Rep.Tbl_DefineServer%ROWTYPE;
    v_name text[] := regexp_match(coalesce(p_table, ''), '^\[([^]]+)\]\.\[([^]]+)\]$');
    v_held boolean;
BEGIN
    -- Only the session's own company is answered.
    IF p_company IS DISTINCT FROM Main.Fun_SessionCompany() AND NOT Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    SELECT * INTO v_self FROM Rep.Tbl_DefineServer s WHERE s.Company = p_company AND s.Self = 1;
    IF NOT FOUND THEN
        IF NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer s WHERE s.Company = p_company) THEN
            RETURN QUERY SELECT 0;
        END IF;
        RETURN;
    END IF;
    IF v_self.Active <> 1 THEN
        RETURN QUERY SELECT 0;
        RETURN;
    END IF;
    IF coalesce(p_recno, 0) > 0 AND coalesce(p_table, '') <> ''
       AND EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer o
                    WHERE o.Company = p_company AND o.ServerCode <> v_self.ServerCode
                      AND o.LowID > 0 AND o.HighID > 0 AND p_recno BETWEEN o.LowID AND o.HighID) THEN
        RETURN QUERY SELECT -1;
        RETURN;
    END IF;
    IF coalesce(p_recno, 0) > 0 AND v_name IS NOT NULL
       AND NOT (Rep.Fun_FormRule(p_company, Rep.Fun_FormFamily(v_name[1], v_name[2]))).ChangeSend
       AND Rep.Fun_TableSent(p_company, v_name[1], v_name[2]) THEN
        -- Warehouse documents and their lines may be held back: a held one has not been sent.
        v_held := CASE lower(v_name[2])
                      WHEN 'tbl_clr_headdocument' THEN EXISTS (
                          SELECT 1 FROM Tbl_Clr_HeadDocument h
                           WHERE h.Company = p_company AND h.RecNo = p_recno AND h.StatusSend = 2)
                      WHEN 'tbl_clr_detaildocument' THEN EXISTS (
                          SELECT 1 FROM Tbl_Clr_DetailDocument d
                           WHERE d.Company = p_company AND d.DRecNo = p_recno AND d.StatusSend = 2)
                      ELSE false END;
        IF NOT v_held THEN
            RETURN QUERY SELECT -1;
            RETURN;
        END IF;
    END IF;
    RETURN QUERY SELECT 0;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_ServerCheckAccess(integer, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_ServerCheckAccess(integer, integer, integer, text) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_ServerCheckAccess IS
    'The replication check of a protected action: -1 a record of another server or sent and not to be changed, no row when no server is this one, 0 allowed. Called by fAccessDenied.';
