-- Adds purchase lines (p_kinds[i] the kind of service of p_rows[i]) to the user's picked purposes of
-- request line p_line, in their order, under right 120 while the line is neither decided nor paid; each
-- only as the server's list of sources offers it (Exr.Fun_PurchasePurposeSources), with its amounts,
-- supplier and currency from there. A line not offered is passed over. Result: how many were added.
CREATE OR REPLACE FUNCTION Exr.SP_AddPurchasePurposes(p_line integer, p_kinds integer[], p_rows integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUserID(Main.Fun_SessionCompany());
    v_count integer;
BEGIN
    PERFORM Exr.SP_CheckPurposeLine(v_company, p_line);
    INSERT INTO Tbl_Exr_TempSelectForPayment (Company, UserID, RefRecNo, IndexDocument, KindOfService,
                                              AdvertRecNo, AdvertIndex, RNValuta, StateFormal, RefFormal,
                                              NameFormal, SumTot, SumTotValuta, DocumentNo, DocumentDate,
                                              ServiceName)
    SELECT v_company, v_user, p_line, 1999, s.KindOfService, s.DRecNo, s.IndexDocument, s.RefValuta,
           s.StateFormal, s.RefFormal, s.NameFormal, s.SumTot, s.SumTotValuta, s.DocumentNo, s.DocumentDate,
           s.ServiceName
      FROM unnest(p_kinds, p_rows) WITH ORDINALITY x(Kind, Row, n)
      JOIN Exr.Fun_PurchasePurposeSources(p_line) s ON s.KindOfService = x.Kind AND s.DRecNo = x.Row
     ORDER BY x.n
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_AddPurchasePurposes(integer, integer[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_AddPurchasePurposes(integer, integer[], integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_AddPurchasePurposes IS
    'Adds offered purchase lines to the user''s picked purposes of a request line. Called by the purchase purposes window (TForm_Exr_SelectForPayment).';
