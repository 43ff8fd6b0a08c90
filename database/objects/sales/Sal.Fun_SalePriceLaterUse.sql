-- What a price declaration's later use holds it by, for its item and unit pairs (all its rows, or the one
-- pair p_kind/p_object/p_scruple) under the header values given: Reason 1 when a sale row of any status
-- dated after p_start sells one of them in the declaration's currency (a row without a currency is in the
-- base currency) and, for each of centre, method and process the declaration names, under the same one;
-- Reason 2 when another declaration of any status in the same currency starting after p_start prices one of
-- them, and names the same centre, method and process or none wherever this one names one. At most one
-- row, the first reason found, with the message that names it. Read as the owner, so a check never passes
-- for want of a right to see what holds it.
CREATE OR REPLACE FUNCTION Sal.Fun_SalePriceLaterUse(p_company integer, p_recno integer, p_start varchar,
                                                      p_valuta integer, p_center integer, p_method integer,
                                                      p_process integer, p_kind integer DEFAULT NULL,
                                                      p_object integer DEFAULT NULL, p_scruple integer DEFAULT NULL)
RETURNS TABLE (Reason integer, Message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_base integer;
    v_found record;
BEGIN
    SELECT v.RecNo INTO v_base FROM dbo.Tbl_Acc_DefineValuta v WHERE v.Company = p_company AND v.CodeValuta = 1;
    SELECT 1 AS x INTO v_found
      FROM (SELECT DISTINCT s.KindOfService, s.RefObject, s.RefScruple
              FROM Sal.Tbl_DetailSalePrice s
             WHERE p_object IS NULL AND s.Company = p_company AND s.RefRecNo = p_recno
            UNION ALL
            SELECT p_kind, p_object, p_scruple WHERE p_object IS NOT NULL) p
      JOIN Sal.Tbl_DetailDocument d
        ON d.Company = p_company AND d.RNObject = p.RefObject AND d.RNScruple = p.RefScruple
       AND d.KindOfService = p.KindOfService
      JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE h.DocumentDate COLLATE "C" > p_start COLLATE "C"
       AND coalesce(d.RNValuta, v_base) IS NOT DISTINCT FROM p_valuta
       AND (p_center IS NULL OR coalesce(d.DRefSaleCenter, h.RefSaleCenter) = p_center)
       AND (p_method IS NULL OR coalesce(d.DRefSaleMethod, h.RefSaleMethod) = p_method)
       AND (p_process IS NULL OR h.RefProcess = p_process)
     LIMIT 1;
    IF FOUND THEN
        Reason := 1;
        Message := 'بعد از تاریخ "' || p_start || '" سند فروش صادر شده است.';
        RETURN NEXT;
        RETURN;
    END IF;
    SELECT h2.DocumentNo, p.KindOfService, p.RefObject INTO v_found
      FROM (SELECT DISTINCT s.KindOfService, s.RefObject, s.RefScruple
              FROM Sal.Tbl_DetailSalePrice s
             WHERE p_object IS NULL AND s.Company = p_company AND s.RefRecNo = p_recno
            UNION ALL
            SELECT p_kind, p_object, p_scruple WHERE p_object IS NOT NULL) p
      JOIN Sal.Tbl_DetailSalePrice d2
        ON d2.Company = p_company AND d2.RefObject = p.RefObject AND d2.RefScruple = p.RefScruple
       AND d2.KindOfService = p.KindOfService AND d2.RefRecNo <> p_recno
      JOIN Sal.Tbl_HeadSalePrice h2 ON h2.Company = d2.Company AND h2.RecNo = d2.RefRecNo
     WHERE h2.RefValuta = p_valuta AND h2.StartDate COLLATE "C" > p_start COLLATE "C"
       AND (p_center IS NULL OR h2.RefSaleCenter IS NULL OR h2.RefSaleCenter = p_center)
       AND (p_method IS NULL OR h2.RefSaleMethod IS NULL OR h2.RefSaleMethod = p_method)
       AND (p_process IS NULL OR h2.RefProcess IS NULL OR h2.RefProcess = p_process)
     ORDER BY h2.StartDate COLLATE "C", h2.DocumentNo
     LIMIT 1;
    IF FOUND THEN
        Reason := 2;
        Message := 'برای کالای "'
            || coalesce(CASE WHEN v_found.KindOfService = 1
                             THEN (SELECT o.CodeObject || ' ' || o.NameObject FROM dbo.Tbl_Clr_DefineObject o
                                    WHERE o.Company = p_company AND o.RecNo = v_found.RefObject)
                             ELSE (SELECT v.ServiceCode || ' ' || v.ServiceName FROM Sal.Tbl_DefineService v
                                    WHERE v.Company = p_company AND v.RecNo = v_found.RefObject) END, '')
            || '" اعلامیه قیمت به شماره "' || v_found.DocumentNo || '" صادر شده است.';
        RETURN NEXT;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SalePriceLaterUse(integer, integer, varchar, integer, integer, integer, integer,
                                                 integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_SalePriceLaterUse IS
    'The later sale or later declaration that holds a price declaration''s items, with its message. Called by the declaration state triggers and Sal.SP_SetSalePriceStatus.';
