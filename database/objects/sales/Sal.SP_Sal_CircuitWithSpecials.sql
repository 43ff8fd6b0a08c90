-- The goods sales and attributes report: per goods item sold or returned in the period (of inventory kind
-- p_kind by code prefix and of item group p_group and the groups under it, 0 for all) its quantities sold,
-- returned and net in the main unit and their amounts (quantity by rate, empty without right 3341) on the
-- sale invoices and returns, void documents, the processes hidden from the user and the warehouses it may
-- not view left out; then its specials values: Titles the columns' titles, Vals the item's values in that
-- order ('' where it has none). Right 3088; the company, processes, warehouses and amounts right from the
-- session (Sal.Fun_SaleReviewContext).
DROP FUNCTION IF EXISTS Sal.SP_Sal_CircuitWithSpecials(varchar, varchar, integer, integer);
CREATE FUNCTION Sal.SP_Sal_CircuitWithSpecials(p_start varchar, p_end varchar, p_kind integer, p_group integer)
RETURNS TABLE (CodeObject varchar, NameObject varchar, NameScruple varchar, SaleQty numeric, ReturnQty numeric,
               NetQty numeric, SaleAmount numeric, ReturnAmount numeric, NetAmount numeric, Titles text[],
               Vals text[])
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3088], false, '{}'::integer[]);
    v_company constant integer := v_ctx.Company;
    v_hidden constant integer[] := v_ctx.Hidden;
    v_viewed constant integer[] := v_ctx.Cellars;
    v_shown constant boolean := v_ctx.Amounts;
    v_titles text[];
BEGIN
    CREATE TEMP TABLE Tmp_Sal_CircuitItems ON COMMIT DROP AS
    WITH RECURSIVE g AS (
        SELECT x.RecNo FROM Tbl_Clr_DefineGroupObject x WHERE x.Company = v_company AND x.RecNo = p_group
        UNION
        SELECT x.RecNo FROM Tbl_Clr_DefineGroupObject x JOIN g ON x.RNChild = g.RecNo
         WHERE x.Company = v_company AND x.RecNo <> x.RNChild)
    SELECT d.RNObject,
           sum(d.PriQty) FILTER (WHERE p.IndexTypeProcess = 1) AS SaleQty,
           sum(d.PriQty) FILTER (WHERE p.IndexTypeProcess = 2) AS ReturnQty,
           sum(round(d.Qty * d.Rate, 0)) FILTER (WHERE p.IndexTypeProcess = 1) AS SaleAmount,
           sum(round(d.Qty * d.Rate, 0)) FILTER (WHERE p.IndexTypeProcess = 2) AS ReturnAmount
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
      JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
     WHERE h.Company = v_company AND d.KindOfService = 1 AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND f.IndexSpecial IN (2, 3) AND p.IndexTypeProcess IN (1, 2) AND coalesce(h.IndexStatus, 0) <> 3
       AND h.RefProcess <> ALL (v_hidden)
       AND (coalesce(d.RNCellar, h.RefCellar) IS NULL OR coalesce(d.RNCellar, h.RefCellar) = ANY (v_viewed))
       AND (coalesce(p_kind, 0) <= 0 OR EXISTS (
               SELECT 1 FROM Tbl_Clr_DefineCellarKind k WHERE k.Company = o.Company AND k.RecNo = p_kind
                  AND left(o.CodeObject, length(k.CodeKind)) = k.CodeKind))
       AND (coalesce(p_group, 0) <= 0 OR EXISTS (
               SELECT 1 FROM Tbl_Clr_GroupObject m WHERE m.Company = o.Company AND m.RNObject = o.RecNo
                  AND m.RNGroup IN (SELECT g.RecNo FROM g)))
     GROUP BY d.RNObject;
    CREATE TEMP TABLE Tmp_Sal_CircuitValues ON COMMIT DROP AS
    SELECT * FROM Sal.Fun_ItemSpecialValues(v_company, ARRAY(SELECT i.RNObject FROM Tmp_Sal_CircuitItems i));
    v_titles := ARRAY(SELECT DISTINCT ON (s.ColumnNo) s.Title FROM Tmp_Sal_CircuitValues s ORDER BY s.ColumnNo);
    RETURN QUERY
    SELECT o.CodeObject::varchar, o.NameObject::varchar, u.NameScruple::varchar, coalesce(i.SaleQty, 0),
           coalesce(i.ReturnQty, 0), coalesce(i.SaleQty, 0) - coalesce(i.ReturnQty, 0),
           CASE WHEN v_shown THEN coalesce(i.SaleAmount, 0) END, CASE WHEN v_shown THEN coalesce(i.ReturnAmount, 0) END,
           CASE WHEN v_shown THEN coalesce(i.SaleAmount, 0) - coalesce(i.ReturnAmount, 0) END,
           v_titles,
           ARRAY(SELECT coalesce(s.Value, '') FROM generate_series(1, cardinality(v_titles)) c(n)
                   LEFT JOIN Tmp_Sal_CircuitValues s ON s.ColumnNo = c.n AND s.RNObject = i.RNObject ORDER BY c.n)
      FROM Tmp_Sal_CircuitItems i
      JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = i.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = v_company AND u.RecNo = o.RNScruple
     ORDER BY o.CodeObject, o.RecNo;
    DROP TABLE Tmp_Sal_CircuitItems, Tmp_Sal_CircuitValues;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Sal_CircuitWithSpecials(varchar, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Sal_CircuitWithSpecials(varchar, varchar, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_Sal_CircuitWithSpecials(varchar, varchar, integer, integer) IS
    'Goods sold and returned in a period with their specials values. Called by TForm_Sal_CircuitWithSpecials (sales/reports).';
