-- The current server's rule for a form family: the state a document must reach before it is handed on
-- (0 from the first) and whether a sent record may still change. Of several rules of the family's forms
-- the strictest holds. A company whose current server is missing or inactive has no rule here.
CREATE OR REPLACE FUNCTION Rep.Fun_FormRule(p_company integer, p_family text,
                                            OUT FormType integer, OUT ChangeSend boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    SELECT coalesce(max(r.FormType), 0), coalesce(bool_and(r.ChangeSend = 1), true)
      INTO FormType, ChangeSend
      FROM Rep.Tbl_DefineServer s
      JOIN Rep.Tbl_DefineAcceessServer r ON r.Company = s.Company AND r.RefRecNo = s.ServerCode
     WHERE s.Company = p_company AND s.Self = 1 AND s.Active = 1 AND p_family IS NOT NULL
       AND left(r.Code, 5) = p_family;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_FormRule(integer, text) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_FormRule IS
    'The current server''s transfer state and change-after-send rule of a form family. Called by Rep.Fun_ServerCheckAccess and the replication triggers.';
