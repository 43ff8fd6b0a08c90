-- The message for the first other condition of the same factor whose dates overlap a condition's (both ends
-- inclusive) and that names one of its things (any other condition for a factor of relation 1; for
-- relation 4 only a condition of the same customer); null when there is none. Read as the owner.
CREATE OR REPLACE FUNCTION Sal.Fun_ClauseOverlap(p_company integer, p_recno integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_relation integer;
    v_found record;
BEGIN
    SELECT b.IndexRelation INTO v_relation
      FROM Sal.Tbl_HeadClause h JOIN Sal.Tbl_DefineBelong b ON b.Company = h.Company AND b.RecNo = h.RefBelong
     WHERE h.Company = p_company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF v_relation = 1 THEN
        SELECT o.StartDate, o.EndDate INTO v_found
          FROM Sal.Tbl_HeadClause h
          JOIN Sal.Tbl_HeadClause o ON o.Company = h.Company AND o.RefBelong = h.RefBelong AND o.RecNo <> h.RecNo
           AND o.StartDate COLLATE "C" <= h.EndDate COLLATE "C" AND o.EndDate COLLATE "C" >= h.StartDate COLLATE "C"
         WHERE h.Company = p_company AND h.RecNo = p_recno
         ORDER BY o.StartDate COLLATE "C", o.RecNo LIMIT 1;
        IF FOUND THEN
            RETURN format('قبلا شرایطی " در بازه "%s" تا "%s" تعریف شده است.', v_found.StartDate, v_found.EndDate);
        END IF;
        RETURN NULL;
    END IF;
    SELECT o.StartDate, o.EndDate, i.RefObject, i.KindOfService, i.RefCustomer, i.RefDeliverySite, i.RefSaleCenter,
           i.RefSaleMethod INTO v_found
      FROM Sal.Tbl_HeadClause h
      JOIN Sal.Tbl_DetailClause i ON i.Company = h.Company AND i.RefRecNo = h.RecNo
      JOIN Sal.Tbl_HeadClause o ON o.Company = h.Company AND o.RefBelong = h.RefBelong AND o.RecNo <> h.RecNo
       AND o.StartDate COLLATE "C" <= h.EndDate COLLATE "C" AND o.EndDate COLLATE "C" >= h.StartDate COLLATE "C"
       AND (v_relation <> 4 OR o.HRefCustomer IS NOT DISTINCT FROM h.HRefCustomer)
      JOIN Sal.Tbl_DetailClause j ON j.Company = o.Company AND j.RefRecNo = o.RecNo
       AND coalesce(j.KindOfService, 0) = coalesce(i.KindOfService, 0)
       AND coalesce(j.RefObject, j.RefCustomer, j.RefDeliverySite, j.RefSaleCenter, j.RefSaleMethod, 0)
           = coalesce(i.RefObject, i.RefCustomer, i.RefDeliverySite, i.RefSaleCenter, i.RefSaleMethod, 0)
     WHERE h.Company = p_company AND h.RecNo = p_recno
     ORDER BY o.StartDate COLLATE "C", o.RecNo, i.DRecNo LIMIT 1;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    RETURN format('%s "%s" در بازه "%s" تا "%s" تعریف شده است.',
                  CASE WHEN v_relation IN (2, 4) THEN 'کالای' WHEN v_relation = 3 THEN 'مشتری'
                       WHEN v_relation = 5 THEN 'مکان تحویل' WHEN v_relation = 6 THEN 'مرکز فروش' ELSE 'نحوه فروش' END,
                  coalesce(CASE WHEN v_found.KindOfService = 1 THEN
                                    (SELECT o.NameObject FROM Tbl_Clr_DefineObject o
                                      WHERE o.Company = p_company AND o.RecNo = v_found.RefObject)
                                WHEN v_found.KindOfService = 2 THEN
                                    (SELECT s.ServiceName FROM Sal.Tbl_DefineService s
                                      WHERE s.Company = p_company AND s.RecNo = v_found.RefObject)
                                WHEN v_found.RefCustomer IS NOT NULL THEN
                                    (SELECT c.CustomerName FROM Sal.View_DefineCustomer c
                                      WHERE c.Company = p_company AND c.RecNo = v_found.RefCustomer)
                                WHEN v_found.RefDeliverySite IS NOT NULL THEN
                                    (SELECT s.SiteName FROM Sal.Tbl_DefineDeliverySite s
                                      WHERE s.Company = p_company AND s.RecNo = v_found.RefDeliverySite)
                                WHEN v_found.RefSaleCenter IS NOT NULL THEN
                                    (SELECT s.SaleCenterName FROM Sal.View_DefineSaleCenter s
                                      WHERE s.Company = p_company AND s.RecNo = v_found.RefSaleCenter)
                                WHEN v_found.RefSaleMethod IS NOT NULL THEN
                                    (SELECT m.MethodName FROM Sal.Tbl_DefineSaleMethod m
                                      WHERE m.Company = p_company AND m.RecNo = v_found.RefSaleMethod) END, ''),
                  v_found.StartDate, v_found.EndDate);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ClauseOverlap(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_ClauseOverlap IS
    'The overlap message of a condition with another of its factor for the same things; null when none. Called by the conditions'' rules triggers.';
