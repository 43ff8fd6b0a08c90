-- The declared sale price of many rows in one call. p_rows is a JSON array of objects, one per priced row:
-- Idx (the caller's own row number, returned with its answer), KindOfService (1 goods, 2 services; 1 when
-- absent), RNObject, RNScruple, Qty (1 when absent, 0 or less), DocumentDate ("yyyy/mm/dd"), RefCustomer and
-- GroupCustomer (0 or absent: none), RefSaleCenter, RefSaleMethod, RefProcess, RNValuta (absent: the base
-- currency, CodeValuta 1) and MasterRNObject (the item a companion row was added for, or absent). Every
-- input row gets one answer; DRecNo is null when nothing applies.
-- Candidates, of sale declarations only (a shop declaration's quantities are percentages): confirmed rows
-- of the item, unit and kind whose quantity range holds the quantity, in a declaration of the row's currency
-- starting on or before the date, for all or the row's centre, method and process. A row naming a customer
-- applies only to that customer (whatever the customer's key), and a row naming a customer group only to a
-- customer of that group, unless it names the customer too. Among them,
-- in this order: group and customer both the row's, then the customer's, then the group's, then general
-- prices; with a master item, rows linked to it before others; the latest start date; the highest number;
-- the first row of the declaration.
-- Read as the caller: the company is the session's (the installation role names one), and the row security
-- of the declaration tables holds.
CREATE OR REPLACE FUNCTION Sal.Fun_SalePrices(p_rows jsonb, p_company integer DEFAULT NULL)
RETURNS TABLE (Idx integer, DRecNo integer, IndexTypePrice smallint, Rate numeric, RefGroup integer,
               RefCustomer integer, StartDate varchar, DocumentNo integer, RefRecNo integer)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := coalesce(p_company, Main.Fun_SessionCompany());
    v_base integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(v_company);
    SELECT v.RecNo INTO v_base FROM dbo.Tbl_Acc_DefineValuta v WHERE v.Company = v_company AND v.CodeValuta = 1;
    RETURN QUERY
    SELECT r.Idx, c.DRecNo, c.IndexTypePrice, c.Rate, c.RefGroup, c.RefCustomer, c.StartDate, c.DocumentNo,
           c.RefRecNo
      FROM (SELECT x."Idx" AS Idx, coalesce(x."KindOfService", 1) AS Kind, x."RNObject" AS RNObject,
                   x."RNScruple" AS RNScruple, CASE WHEN x."Qty" > 0 THEN x."Qty" ELSE 1 END AS Qty,
                   x."DocumentDate"::varchar(10) AS DocumentDate, coalesce(x."RefCustomer", 0) AS Customer,
                   coalesce(x."GroupCustomer", 0) AS CustomerGroup, x."RefSaleCenter" AS RefSaleCenter,
                   x."RefSaleMethod" AS RefSaleMethod, x."RefProcess" AS RefProcess,
                   coalesce(x."RNValuta", v_base) AS Valuta, x."MasterRNObject" AS MasterRNObject
              -- the keys as callers spell them
              FROM jsonb_to_recordset(p_rows) AS x("Idx" integer, "KindOfService" integer, "RNObject" integer,
                                                  "RNScruple" integer, "Qty" numeric, "DocumentDate" text,
                                                  "RefCustomer" integer, "GroupCustomer" integer,
                                                  "RefSaleCenter" integer, "RefSaleMethod" integer,
                                                  "RefProcess" integer, "RNValuta" integer,
                                                  "MasterRNObject" integer)) r
      LEFT JOIN LATERAL (
            SELECT d.DRecNo, d.IndexTypePrice, d.Rate, coalesce(d.RefGroup, 0) AS RefGroup,
                   coalesce(d.RefCustomer, 0) AS RefCustomer, h.StartDate, h.DocumentNo, h.RecNo AS RefRecNo
              FROM Sal.Tbl_DetailSalePrice d
              JOIN Sal.Tbl_HeadSalePrice h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
             WHERE d.Company = v_company AND d.RefObject = r.RNObject AND d.RefScruple = r.RNScruple
               AND d.KindOfService = r.Kind AND d.DIndexStatus = 2 AND h.IndexStatus = 2 AND NOT d.IsStore
               AND r.Qty BETWEEN d.LowQty AND d.HighQty
               AND h.RefValuta = r.Valuta
               AND h.StartDate COLLATE "C" <= r.DocumentDate COLLATE "C"
               AND (h.RefSaleCenter IS NULL OR h.RefSaleCenter = r.RefSaleCenter)
               AND (h.RefSaleMethod IS NULL OR h.RefSaleMethod = r.RefSaleMethod)
               AND (h.RefProcess IS NULL OR h.RefProcess = r.RefProcess)
               AND coalesce(d.RefCustomer, 0) IN (0, r.Customer)
               AND (coalesce(d.RefGroup, 0) IN (0, r.CustomerGroup) OR (r.Customer <> 0 AND d.RefCustomer = r.Customer))
             ORDER BY CASE WHEN coalesce(d.RefGroup, 0) = r.CustomerGroup AND coalesce(d.RefCustomer, 0) = r.Customer THEN 1
                           WHEN coalesce(d.RefCustomer, 0) = r.Customer THEN 2
                           WHEN coalesce(d.RefGroup, 0) = r.CustomerGroup THEN 3
                           ELSE 4 END,
                      CASE WHEN r.MasterRNObject IS NOT NULL
                                AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice_Object m
                                             WHERE m.Company = d.Company AND m.RefDRecNo = d.DRecNo
                                               AND m.RNObject = r.MasterRNObject) THEN 0 ELSE 1 END,
                      h.StartDate COLLATE "C" DESC, h.DocumentNo DESC, d.Row, d.DRecNo
             LIMIT 1) c ON true
     ORDER BY r.Idx;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SalePrices(jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SalePrices(jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SalePrices IS
    'The declared price of each of many sale rows (JSON array), with the declaration row chosen. Called by fSalePrices (sales/pricing), the sale window, the shop and the sale save.';
