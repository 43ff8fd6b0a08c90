-- The forms of a sale process against what later forms and the warehouse took: one row per goods row of
-- the period's documents of the process's forms (its start form and those it lists; p_form 0 all of them,
-- else that one), with the basis document's number, the row's quantity and what is still open on it
-- (Sal.Fun_BasisOpen) and the item's attributes. p_document narrows to the documents of that number and those built on one of that
-- number; p_open_only keeps rows with an open quantity. Void documents and rows never count.
-- What the session's user may see only (Sal.Fun_SaleReviewContext, right 11004): its company, nothing of a
-- process it may not view, rows of warehouses whose documents it may view.
DROP FUNCTION IF EXISTS Sal.SP_RemindOfForms(varchar, varchar, integer, integer, bigint, boolean);
CREATE FUNCTION Sal.SP_RemindOfForms(p_start varchar, p_end varchar, p_process integer, p_form integer,
                                     p_document bigint DEFAULT 0, p_open_only boolean DEFAULT false)
RETURNS TABLE (DRecNo integer, RecNo integer, Priority integer, RefForm integer, FormName varchar,
               ProcessName varchar, DocumentDate varchar, IndexDocument integer, DocumentNo bigint,
               AdvertNo bigint, DetectNumber bigint, Status varchar, CodeObject varchar, NameObject varchar,
               SerialObject varchar, Qty numeric, Remind numeric, CustomerName varchar, CodeCellar varchar,
               NameCellar varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[11004], false, '{}'::integer[]);
    IF p_process = ANY (v_ctx.Hidden) THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH f AS (
        SELECT pf.RefForm AS Form, min(coalesce(pf.Priority, 0)) AS Priority
          FROM Sal.Tbl_ProcessForm pf
         WHERE pf.Company = v_ctx.Company AND pf.RefProcess = p_process
         GROUP BY pf.RefForm
        UNION
        SELECT p.RefStartForm, 0 FROM Sal.Tbl_DefineProcess p
         WHERE p.Company = v_ctx.Company AND p.RecNo = p_process AND p.RefStartForm IS NOT NULL),
    r AS (
        SELECT d.DRecNo, h.RecNo, f.Priority, h.RefForm, h.DocumentDate, h.IndexDocument, h.DocumentNo::bigint,
               h.AdvertNo::bigint AS AdvertNo, h.IndexStatus, h.RefCustomer, d.RNObject, d.Qty,
               coalesce(d.RNCellar, h.RefCellar) AS Cellar,
               (SELECT bh.DocumentNo::bigint FROM Sal.Tbl_DetailDocument b
                  JOIN Sal.Tbl_HeadDocument bh ON bh.Company = b.Company AND bh.RecNo = b.RefRecNo
                 WHERE d.IndexAdvert BETWEEN 3000 AND 3499 AND b.Company = d.Company AND b.DRecNo = d.RecNoAdvert
                   AND bh.IndexDocument = d.IndexAdvert) AS Basis
          FROM Sal.Tbl_HeadDocument h
          JOIN (SELECT f.Form, min(f.Priority) AS Priority FROM f GROUP BY f.Form) f ON f.Form = h.RefForm
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
         WHERE h.Company = v_ctx.Company AND h.RefProcess = p_process
           AND (coalesce(p_form, 0) = 0 OR h.RefForm = p_form)
           AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND coalesce(h.IndexStatus, 0) <> 3 AND coalesce(d.DIndexStatus, 0) <> 3
           AND coalesce(d.KindOfService, 1) = 1
           AND (Main.Fun_IsInstallationRole() OR coalesce(d.RNCellar, h.RefCellar) IS NULL
                OR coalesce(d.RNCellar, h.RefCellar) = ANY (v_ctx.Cellars))),
    k AS (
        SELECT r.* FROM r
         WHERE coalesce(p_document, 0) = 0 OR r.DocumentNo = p_document OR r.Basis = p_document),
    o AS (
        SELECT b.DRecNo, b.OpenQty
          FROM (SELECT k.IndexDocument, array_agg(k.DRecNo) AS Rows FROM k GROUP BY k.IndexDocument) g
         CROSS JOIN LATERAL Sal.Fun_BasisOpen(v_ctx.Company, g.IndexDocument, g.Rows) b),
    sp AS (
        SELECT x.RNObject, string_agg(x.Title || ': ' || x.Value, '، ' ORDER BY x.ColumnNo) AS Special
          FROM Sal.Fun_ItemSpecialValues(v_ctx.Company, ARRAY(SELECT DISTINCT k.RNObject FROM k)) x
         GROUP BY x.RNObject)
    SELECT k.DRecNo, k.RecNo, k.Priority, k.RefForm, fm.FormName::varchar, pr.ProcessName::varchar,
           k.DocumentDate::varchar, k.IndexDocument, k.DocumentNo, k.AdvertNo, k.Basis,
           Sal.Fun_StatusName(k.IndexStatus)::varchar, i.CodeObject::varchar, i.NameObject::varchar,
           sp.Special::varchar,
           k.Qty, o.OpenQty, c.CustomerName::varchar, cl.CodeCellar::varchar, cl.NameCellar::varchar
      FROM k
      LEFT JOIN o ON o.DRecNo = k.DRecNo
      LEFT JOIN sp ON sp.RNObject = k.RNObject
      LEFT JOIN Sal.Tbl_DefineForm fm ON fm.Company = v_ctx.Company AND fm.RecNo = k.RefForm
      LEFT JOIN Sal.Tbl_DefineProcess pr ON pr.Company = v_ctx.Company AND pr.RecNo = p_process
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = v_ctx.Company AND c.RecNo = k.RefCustomer
      LEFT JOIN Tbl_Clr_DefineObject i ON i.Company = v_ctx.Company AND i.RecNo = k.RNObject
      LEFT JOIN Tbl_Clr_DefineCellar cl ON cl.Company = v_ctx.Company AND cl.RecNo = k.Cellar
     WHERE NOT coalesce(p_open_only, false) OR coalesce(o.OpenQty, 0) <> 0
     ORDER BY k.Priority, k.DocumentDate, k.DocumentNo, k.RecNo, k.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RemindOfForms(varchar, varchar, integer, integer, bigint, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_RemindOfForms(varchar, varchar, integer, integer, bigint, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_RemindOfForms(varchar, varchar, integer, integer, bigint, boolean) IS
    'The rows of a sale process''s forms with what is still open on them. Called by TForm_Sal_Reports (sales/reports).';
