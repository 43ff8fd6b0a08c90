-- An item and attribute text (a serial) on two rows or more of a sale document (pg_temp.Tmp_Sal_Lines, the
-- rows already given the header's warehouse) is weighed as one: the rows together take no more than the
-- warehouse keeps of that attribute (Clr.Tbl_SpecialStock, all its places), so one unit's serial is never
-- sold on two rows. Only a sale invoice's form is weighed, whose rows take a variant the warehouse holds (the
-- attribute window offers those); a return brings goods in and a pro-forma names what it will. Refuses at the
-- first such pair, with the line of its last row (Sal.SP_RaiseDocumentError). Runs inside
-- Sal.SP_CheckDocumentRows and Sal.SP_CheckDocumentRow.
CREATE OR REPLACE FUNCTION Sal.SP_CheckRowSerialStock(p_company integer, p_form Sal.Tbl_DefineForm)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
BEGIN
    IF p_form.IndexSpecial IS DISTINCT FROM 2 THEN
        RETURN;
    END IF;
    SELECT r.Line, r.CodeObject, r.SerialObject, r.Qty, r.Stock INTO v_bad
      FROM (SELECT max(l.Line) AS Line, min(o.CodeObject) AS CodeObject, l.SerialObject,
                   sum(coalesce(l.PriQty, l.Qty)) AS Qty,
                   (SELECT coalesce(sum(s.Qty), 0) FROM Clr.Tbl_SpecialStock s
                     WHERE s.Company = p_company AND s.RNObject = l.RNObject AND s.SerialObject = l.SerialObject
                       AND (l.RNCellar IS NULL OR s.RNCellar = l.RNCellar)) AS Stock
              FROM pg_temp.tmp_sal_lines l
              LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = l.RNObject
             WHERE l.KindOfService = 1 AND coalesce(l.SerialObject, '') <> ''
             GROUP BY l.RNObject, l.SerialObject, l.RNCellar
            HAVING count(*) > 1) r
     WHERE r.Qty > r.Stock
     ORDER BY r.Line LIMIT 1;
    IF FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('کالای "' || coalesce(v_bad.CodeObject, '') || '" با ویژگی "'
                                          || v_bad.SerialObject || '" در چند ردیف آمده و جمع مقدار آن ('
                                          || trim_scale(v_bad.Qty) || ') از موجودی این ویژگی در انبار ('
                                          || trim_scale(v_bad.Stock) || ') بیشتر است.', v_bad.Line, 'SerialObject');
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CheckRowSerialStock(integer, Sal.Tbl_DefineForm) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_CheckRowSerialStock IS
    'Refuses an item and attribute on several rows of a sale document taking more than the warehouse keeps of it. Called by Sal.SP_CheckDocumentRows and Sal.SP_CheckDocumentRow.';
