-- The service purchase documents of a kind in a fiscal year that the session user may see: the
-- user's own and other issuers' as the group rights of system 2500 let the user view them
-- (dbo.Fun_Buy_ViewableIssuers; no issuer listed means none, never all), by a filter of values, every key
-- optional: IndexDocument (required), FromDate, ToDate, FromNo, ToNo, States (array), RNFormal,
-- RNCostCenter, RNProject, RNService (documents with a row of it), IssuantID, NoDetection and Des (contain),
-- RefDocument, FiscalYear (the start of the session's fiscal year), Limit and Offset (newest first). The total only with
-- right 1063.
DROP FUNCTION IF EXISTS dbo.SP_Buy_ListDocuments(jsonb);
CREATE FUNCTION dbo.SP_Buy_ListDocuments(p_filter jsonb)
RETURNS TABLE (RecNo integer, DocumentNo integer, DocumentDate varchar, DayNo integer, IndexDocument integer,
               IndexState smallint, StateName text, IssuantID integer, IssuantName varchar, RNFormal integer,
               CodeFormal varchar, NameFormal varchar, NoDetection varchar, DateDetection varchar,
               IndexBase integer, TypeBase smallint, RefSale integer, RefDocument integer, SumPrice numeric,
               System smallint, Selected smallint, FullDes text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    f jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_filter) e);
    v_actor record := Clr.Fun_Actor(NULL);
    v_issuers integer[];
    v_prices boolean;
    v_states integer[];
    v_year text;
BEGIN
    v_issuers := CASE WHEN v_actor.UserID = 0
                      THEN ARRAY(SELECT DISTINCT d.IssuantID FROM Tbl_Buy_HeadDocument d WHERE d.Company = v_actor.Company)
                      ELSE dbo.Fun_Buy_ViewableIssuers() END;
    v_prices := v_actor.UserID = 0 OR dbo.Fun_Buy_ServicePricesShown();
    v_states := ARRAY(SELECT (s #>> '{}')::integer FROM jsonb_array_elements(
                          CASE jsonb_typeof(f -> 'states') WHEN 'array' THEN f -> 'states' ELSE '[]' END) s);
    v_year := coalesce(f ->> 'fiscalyear', '');
    RETURN QUERY
    SELECT d.RecNo, d.DocumentNo, d.DocumentDate, d.DayNo, d.IndexDocument, d.IndexState,
           dbo.Fun_Buy_StateName(d.IndexState), d.IssuantID, u.UserName, d.RNFormal, lf.CodeFormal, lf.NameFormal,
           d.NoDetection, d.DateDetection, d.IndexBase, d.TypeBase, d.RefSale, d.RefDocument,
           CASE WHEN v_prices THEN d.SumPrice ELSE 0 END, d.System, d.Selected, d.FullDes
      FROM Tbl_Buy_HeadDocument d
      LEFT JOIN Tbl_Main_DefineUser u ON u.Company = d.Company AND u.UserID = d.IssuantID
      LEFT JOIN View_Acc_ListFormal lf ON lf.Company = d.Company AND lf.RecNo = d.RNFormal
     WHERE d.Company = v_actor.Company
       AND d.IndexDocument = nullif(f ->> 'indexdocument', '')::integer
       AND d.FiscalYear = v_year
       AND d.IssuantID = ANY (v_issuers)
       AND (nullif(f ->> 'fromdate', '') IS NULL OR d.DocumentDate >= f ->> 'fromdate')
       AND (nullif(f ->> 'todate', '') IS NULL OR d.DocumentDate <= f ->> 'todate')
       AND (coalesce(nullif(f ->> 'fromno', '')::integer, 0) = 0 OR d.DocumentNo >= (f ->> 'fromno')::integer)
       AND (coalesce(nullif(f ->> 'tono', '')::integer, 0) = 0 OR d.DocumentNo <= (f ->> 'tono')::integer)
       AND (cardinality(v_states) = 0 OR d.IndexState = ANY (v_states))
       AND (coalesce(nullif(f ->> 'rnformal', '')::integer, 0) = 0 OR d.RNFormal = (f ->> 'rnformal')::integer)
       AND (coalesce(nullif(f ->> 'rncostcenter', '')::integer, 0) = 0 OR d.RNCostCenter = (f ->> 'rncostcenter')::integer)
       AND (coalesce(nullif(f ->> 'rnproject', '')::integer, 0) = 0 OR d.RNProject = (f ->> 'rnproject')::integer)
       AND (coalesce(nullif(f ->> 'issuantid', '')::integer, 0) = 0 OR d.IssuantID = (f ->> 'issuantid')::integer)
       AND (coalesce(nullif(f ->> 'refdocument', '')::integer, 0) = 0 OR d.RefDocument = (f ->> 'refdocument')::integer)
       AND (nullif(f ->> 'nodetection', '') IS NULL OR strpos(coalesce(d.NoDetection, ''), f ->> 'nodetection') > 0)
       AND (nullif(f ->> 'des', '') IS NULL OR strpos(coalesce(d.FullDes, ''), f ->> 'des') > 0)
       AND (coalesce(nullif(f ->> 'rnservice', '')::integer, 0) = 0
            OR EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument r WHERE r.Company = d.Company AND r.RefRecNo = d.RecNo
                          AND r.RNService = (f ->> 'rnservice')::integer))
     ORDER BY d.DocumentDate DESC, d.DayNo DESC, d.RecNo DESC
     LIMIT CASE WHEN coalesce(nullif(f ->> 'limit', '')::integer, 0) > 0 THEN (f ->> 'limit')::integer END
    OFFSET greatest(coalesce(nullif(f ->> 'offset', '')::integer, 0), 0);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ListDocuments(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ListDocuments(jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_ListDocuments IS
    'The service purchase documents of a kind the session user may see, by a structured filter. Called by BuyDocumentsData::fList.';
