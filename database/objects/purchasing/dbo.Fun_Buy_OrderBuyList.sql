-- The service purchase requests of the session company's fiscal year in the states asked, as the request
-- window lists them: the header with its cost centre, activity, requester, issuer and confirmer names, the
-- state's caption and the numbers of the service purchase documents that took its rows (as the reader sees
-- them). Read under the reader's own rights (row security).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderBuyList(p_fiscalyear varchar, p_states integer[])
RETURNS TABLE (RecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate varchar, NeedDate varchar,
               ConfDate varchar, RefCostCenter integer, RefProject integer, RefFormal integer, FullDes text,
               RefIssuant integer, RefSeconder integer, IndexStatus integer, CodeCostCenter varchar,
               NameCostCenter varchar, CodeProject varchar, NameProject varchar, CodeFormal varchar,
               NameFormal varchar, Issuant varchar, Seconder varchar, Status text, Adverts text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate, h.NeedDate, h.ConfDate, h.RefCostCenter,
           h.RefProject, h.RefFormal, h.FullDes, h.RefIssuant, h.RefSeconder, h.IndexStatus::integer,
           c.CodeCostCenter::varchar, c.NameCostCenter::varchar, p.CodeProject::varchar, p.NameProject::varchar,
           f.CodeFormal::varchar, f.NameFormal::varchar, iu.UserName::varchar, su.UserName::varchar,
           CASE h.IndexStatus WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' WHEN 4 THEN 'اختتام' END,
           (SELECT string_agg(DISTINCT b.DocumentNo::text, ',')
              FROM Tbl_Buy_DetailOrderBuy d
              JOIN Tbl_Buy_DetailDocument x ON x.Company = d.Company AND x.RecNoAdvert = d.DRecNo AND x.IndexAdvert = 1171
              JOIN Tbl_Buy_HeadDocument b ON b.Company = x.Company AND b.RecNo = x.RefRecNo
             WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo)
      FROM Tbl_Buy_HeadOrderBuy h
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RefCostCenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RefProject
      LEFT JOIN LATERAL (SELECT v.CodeFormal, v.NameFormal FROM View_Acc_ListFormal v WHERE v.Company = h.Company
                            AND v.RecNo = h.RefFormal AND v.StateFormal IN (2, 3) LIMIT 1) f ON true
      LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.RefIssuant
      LEFT JOIN Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.RefSeconder
     WHERE h.Company = Main.Fun_SessionCompany() AND h.FiscalYear = p_fiscalyear AND h.IndexStatus = ANY (p_states)
     ORDER BY h.DocumentNo
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderBuyList(varchar, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_OrderBuyList(varchar, integer[]) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_OrderBuyList IS
    'The service purchase requests of a fiscal year in the states asked, with their names. Called by the service purchase request window''s list.';
