-- How far a goods request has gone: 0 nothing done on it yet (unconfirmed, or nothing delivered nor asked to
-- be bought for it), 2 its operations finished (everything confirmed delivered, or every row closed by a
-- delivery state above 0), 1 in progress. Of the session's company (the installation's role names it).
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_EndRqst(p_company integer, p_kind integer, p_recno integer)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN coalesce(h.SeconderID, 0) <= 0 OR h.IndexState <> 2 THEN 0
                WHEN bool_and(coalesce(r.IndexReceipt, 0) > 0)
                     OR coalesce(sum(r.Value), 0) - coalesce(sum(Clr.Fun_RqstDelivered(r.DRecNo, h.Company)), 0) <= 0 THEN 2
                WHEN coalesce(sum(Clr.Fun_RqstDelivered(r.DRecNo, h.Company)), 0) = 0
                     AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy o
                                      JOIN Tbl_Clr_DetailDocument x ON x.Company = o.Company AND x.DRecNo = o.RecNoAdvert
                                     WHERE o.Company = h.Company AND o.DIndexDocument = 1165 AND x.RefRecNo = h.RecNo
                                       AND o.DIndexStatus <> 3) THEN 0
                ELSE 1 END
      FROM Tbl_Clr_HeadDocument h
      LEFT JOIN Tbl_Clr_DetailDocument r ON r.Company = h.Company AND r.RefRecNo = h.RecNo
     WHERE h.Company = CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END
       AND h.RecNo = p_recno AND h.IndexDocument = p_kind AND p_kind = 1163
     GROUP BY h.Company, h.RecNo, h.SeconderID, h.IndexState
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Clr_EndRqst(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_EndRqst(integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Clr_EndRqst IS
    'A goods request''s progress: 0 not acted on, 1 in progress, 2 finished. Called by the open goods request rows (Clr.Fun_BaseOpenRows), the goods request list and the sale documents.';
