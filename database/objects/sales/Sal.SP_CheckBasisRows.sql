-- The rows of a sale document being saved (pg_temp.tmp_sal_lines) that were built on basis rows, checked
-- against them under their locks: each basis row is the company's, of the kind the row names, no gift; a
-- newly taken one is confirmed (a sale basis) and of an earlier form of the process or of its start form;
-- the basis names the document's party (when it names one), the row keeps its item, kind and unit; a basis
-- form that serves once is taken by one document only; and the rows taking from one basis row take no more
-- than is open on it. The basis rows are locked FOR NO KEY UPDATE in key order before anything is counted,
-- so two documents taking the last of one row wait for each other and the second sees the first's rows.
-- A service row built on a warehouse row of goods invoices a service the row's attributes measure: it names
-- such a service, and the rows on one warehouse row take no more of a service than is open of it
-- (Sal.Fun_AttributeServiceOpen).
-- Refusals name the row (Sal.SP_RaiseDocumentError, column AdvertNo).
CREATE OR REPLACE FUNCTION Sal.SP_CheckBasisRows(p_company integer, p_recno integer, h Sal.Tbl_HeadDocument,
                                                 p_process Sal.Tbl_DefineProcess, p_step Sal.Tbl_ProcessForm)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
    v_party text := CASE WHEN h.RefCostCenter IS NOT NULL THEN 'مرکز مسئوليت' ELSE 'مشتري' END;
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_lines');
    UPDATE pg_temp.tmp_sal_lines l SET IndexAdvert = NULL WHERE l.RecNoAdvert IS NULL AND l.IndexAdvert IS NOT NULL;
    IF NOT EXISTS (SELECT 1 FROM pg_temp.tmp_sal_lines l WHERE l.RecNoAdvert IS NOT NULL) THEN
        RETURN;
    END IF;

    -- The locks first, in one order.
    PERFORM 1 FROM Sal.Tbl_DetailDocument d
     WHERE d.Company = p_company
       AND d.DRecNo IN (SELECT l.RecNoAdvert FROM pg_temp.tmp_sal_lines l WHERE l.IndexAdvert BETWEEN 3000 AND 3499)
     ORDER BY d.DRecNo FOR NO KEY UPDATE OF d;
    PERFORM 1 FROM Tbl_Clr_DetailDocument w
     WHERE w.Company = p_company
       AND w.DRecNo IN (SELECT l.RecNoAdvert FROM pg_temp.tmp_sal_lines l
                         WHERE l.IndexAdvert NOT BETWEEN 3000 AND 3499)
     ORDER BY w.DRecNo FOR NO KEY UPDATE OF w;

    -- Each row against its basis row. New: a row not stored yet, or stored with another basis row.
    SELECT x.* INTO v_bad FROM (
        SELECT l.Line, l.Row,
               CASE WHEN b.DRecNo IS NULL THEN 'ردیف مبنای ردیف ' || l.Row || ' یافت نشد.'
                    WHEN b.IsGift = 1 THEN 'ردیف ' || l.Row || ' از ردیف اشانتیون سند مبنا گرفته شده است.'
                    WHEN n.New AND b.Sale AND b.Status IS DISTINCT FROM 2
                    THEN 'سند مبنای ردیف ' || l.Row || ' تایید نشده است.'
                    WHEN n.New AND b.Sale AND NOT (
                             (coalesce(b.RefProcess, h.RefProcess) = h.RefProcess AND EXISTS (
                                  SELECT 1 FROM Sal.Tbl_ProcessForm s
                                   WHERE s.Company = p_company AND s.RefProcess = h.RefProcess
                                     AND s.RefForm = b.RefForm AND s.Priority < p_step.Priority))
                             OR ((p_process.RefStartProcess IS NULL OR b.RefProcess = p_process.RefStartProcess)
                                 AND b.RefForm = p_process.RefStartForm))
                    THEN 'سند مبنای ردیف ' || l.Row || ' از فرمهای قبلی این فرآیند نیست.'
                    WHEN b.Party IS NOT NULL AND b.Party IS DISTINCT FROM coalesce(h.RefCustomer, h.RefCostCenter)
                    THEN v_party || ' سند مبنای ردیف ' || l.Row || ' با ' || v_party || ' این سند یکی نیست.'
                    WHEN a.Attr AND NOT EXISTS (
                             SELECT 1 FROM Sal.Fun_AttributeServiceOpen(p_company, ARRAY[l.RecNoAdvert]) m
                              WHERE m.RefService = l.RNObject)
                    THEN 'خدمت ردیف ' || l.Row || ' با ویژگی های ردیف مبنای آن سنجیده نمی شود.'
                    WHEN NOT a.Attr AND (b.KindOfService, b.RNObject) IS DISTINCT FROM (l.KindOfService, l.RNObject)
                    THEN 'کالای ردیف ' || l.Row || ' با کالای ردیف مبنای آن یکی نیست.'
                    WHEN NOT a.Attr AND b.RNScruple IS NOT NULL AND b.RNScruple IS DISTINCT FROM l.RNScruple
                    THEN 'واحد سنجش ردیف ' || l.Row || ' با واحد ردیف مبنای آن یکی نیست.'
               END AS Message
          FROM pg_temp.tmp_sal_lines l
          LEFT JOIN Sal.Tbl_DetailDocument d ON d.Company = p_company AND d.DRecNo = l.DRecNo AND l.Stored
          CROSS JOIN LATERAL (SELECT NOT coalesce(l.Stored, false)
                                     OR (d.RecNoAdvert, d.IndexAdvert) IS DISTINCT FROM (l.RecNoAdvert, l.IndexAdvert)
                                     AS New) n
          LEFT JOIN LATERAL (
              SELECT s.DRecNo, s.IsGift, true AS Sale, s.DIndexStatus AS Status, sh.RefProcess, sh.RefForm,
                     coalesce(sh.RefCustomer, sh.RefCostCenter) AS Party, s.KindOfService, s.RNObject, s.RNScruple
                FROM Sal.Tbl_DetailDocument s
                JOIN Sal.Tbl_HeadDocument sh ON sh.Company = s.Company AND sh.RecNo = s.RefRecNo
               WHERE l.IndexAdvert BETWEEN 3000 AND 3499 AND s.Company = p_company AND s.DRecNo = l.RecNoAdvert
                 AND sh.IndexDocument = l.IndexAdvert
              UNION ALL
              SELECT w.DRecNo, 0, false, NULL, NULL, NULL,
                     CASE WHEN h.RefCostCenter IS NOT NULL THEN coalesce(wh.RNCostCenter, sd.RefCostCenter)
                          ELSE coalesce((SELECT c.RecNo FROM Sal.Tbl_DefineCustomer c
                                          WHERE c.Company = wh.Company AND c.RefFormal = wh.RNFormal
                                            AND c.RecNo = h.RefCustomer),
                                        CASE WHEN wh.RNFormal IS NOT NULL THEN -1 END, sd.RefCustomer) END,
                     coalesce(w.KindOfService, 1), w.RNObject, coalesce(w.RNScruple, o.RNScruple)
                FROM Tbl_Clr_DetailDocument w
                LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = w.Company AND o.RecNo = w.RNObject
                JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo
                LEFT JOIN Sal.Tbl_HeadDocument sd ON sd.Company = wh.Company AND sd.RecNo = wh.RefSale
               WHERE l.IndexAdvert NOT BETWEEN 3000 AND 3499 AND w.Company = p_company AND w.DRecNo = l.RecNoAdvert
                 AND wh.IndexDocument = l.IndexAdvert) b ON true
         CROSS JOIN LATERAL (SELECT coalesce(NOT b.Sale AND l.KindOfService = 2 AND b.KindOfService <> 2, false)
                                    AS Attr) a
         WHERE l.RecNoAdvert IS NOT NULL) x
     WHERE x.Message IS NOT NULL ORDER BY x.Line LIMIT 1;
    IF FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError(v_bad.Message, v_bad.Line, 'AdvertNo');
    END IF;

    -- What the rows take from each basis row, against what is open on it now (the rows of this document
    -- stored before are not counted: they are these rows). A form that serves once serves one document.
    SELECT t.Line, t.Row, o.OpenQty, o.TakenBySale, f.MultiUse INTO v_bad
      FROM (SELECT l.IndexAdvert, l.RecNoAdvert, sum(l.Qty) AS Qty, min(l.Line) AS Line,
                   (array_agg(l.Row ORDER BY l.Line))[1] AS Row
              FROM pg_temp.tmp_sal_lines l WHERE l.RecNoAdvert IS NOT NULL AND NOT Sal.Fun_IsAttributeServiceRow(
                       p_company, l.IndexAdvert, l.RecNoAdvert, l.KindOfService)
             GROUP BY l.IndexAdvert, l.RecNoAdvert) t
     CROSS JOIN LATERAL Sal.Fun_BasisOpen(p_company, t.IndexAdvert, ARRAY[t.RecNoAdvert], p_recno,
                                    coalesce(p_process.IndexTypeProcess, 1) = 2) o
      LEFT JOIN LATERAL (SELECT fm.MultiUse FROM Sal.Tbl_DetailDocument s
                           JOIN Sal.Tbl_HeadDocument sh ON sh.Company = s.Company AND sh.RecNo = s.RefRecNo
                           JOIN Sal.Tbl_DefineForm fm ON fm.Company = sh.Company AND fm.RecNo = sh.RefForm
                          WHERE t.IndexAdvert BETWEEN 3000 AND 3499 AND s.Company = p_company
                            AND s.DRecNo = t.RecNoAdvert) f ON true
     WHERE t.Qty > o.OpenQty OR (f.MultiUse = 0 AND o.TakenBySale > 0)
     ORDER BY t.Line LIMIT 1;
    IF FOUND AND v_bad.MultiUse = 0 AND v_bad.TakenBySale > 0 THEN
        PERFORM Sal.SP_RaiseDocumentError('ردیف مبنای ردیف ' || v_bad.Row || ' در سند دیگری استفاده شده است.',
                                          v_bad.Line, 'AdvertNo');
    ELSIF FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('مقدار ردیف ' || v_bad.Row || ' بیشتر از مانده ردیف مبنا ('
                                          || trim_scale(greatest(v_bad.OpenQty, 0)) || ') است.', v_bad.Line, 'Qty');
    END IF;

    -- Services measured by attributes, per warehouse row and service, against what is open of each now.
    SELECT t.Line, t.Row, o.OpenQty INTO v_bad
      FROM (SELECT l.RecNoAdvert, l.RNObject, sum(l.Qty) AS Qty, min(l.Line) AS Line,
                   (array_agg(l.Row ORDER BY l.Line))[1] AS Row
              FROM pg_temp.tmp_sal_lines l
             WHERE l.RecNoAdvert IS NOT NULL
               AND Sal.Fun_IsAttributeServiceRow(p_company, l.IndexAdvert, l.RecNoAdvert, l.KindOfService)
             GROUP BY l.RecNoAdvert, l.RNObject) t
     CROSS JOIN LATERAL Sal.Fun_AttributeServiceOpen(p_company, ARRAY[t.RecNoAdvert], ARRAY[t.RNObject], p_recno) o
     WHERE t.Qty > o.OpenQty
     ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('مقدار ردیف ' || v_bad.Row || ' بیشتر از مانده ردیف مبنا ('
                                          || trim_scale(greatest(v_bad.OpenQty, 0)) || ') است.', v_bad.Line, 'Qty');
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CheckBasisRows(integer, integer, Sal.Tbl_HeadDocument, Sal.Tbl_DefineProcess,
                                            Sal.Tbl_ProcessForm) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_CheckBasisRows IS
    'Checks the rows of a sale document being saved against the basis rows they were built on, under those rows'' locks (party, item, unit, state, form, open quantity). Called by Sal.SP_SaveDocument.';
