-- Writes one warehouse note of a sale document through the warehouse's own save (dbo.SP_Clr_SaveDocument:
-- the session user's rights on the kind and the warehouse, its checks, number, keys and the stock's move
-- under the stock rows' locks), with the sale document named as RefSale, which only this call may set. A
-- note without rows is not written. Returns the line the delivery reports for it.
CREATE OR REPLACE FUNCTION Sal.SP_IssueDeliveryNote(p_header jsonb, p_lines jsonb)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_note integer;
    w record;
BEGIN
    IF coalesce(jsonb_array_length(p_lines), 0) = 0 THEN
        PERFORM Sal.SP_RaiseDocumentError('حواله تحویل فروش صادر نشد!');
    END IF;
    PERFORM Main.SP_SwitchRule('Sal.Delivery', true);
    v_note := dbo.SP_Clr_SaveDocument(p_header, p_lines);
    PERFORM Main.SP_SwitchRule('Sal.Delivery', false);
    SELECT d.IndexDocument, d.DocumentNo, c.NameCellar INTO w
      FROM Tbl_Clr_HeadDocument d
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.RNCellar
     WHERE d.Company = (p_header ->> 'Company')::integer AND d.RecNo = v_note;
    RETURN E'\n' || CASE w.IndexDocument WHEN 1044 THEN 'سند برگشت از تحویل فروش انبار با شماره '
                                         WHEN 1085 THEN 'سند برگشت امانی انبار با شماره '
                                         ELSE 'سند تحویل فروش انبار با شماره ' END
        || '"' || w.DocumentNo || ' در ' || coalesce(w.NameCellar, '') || '"' || ' صادر شد.*';
END $$;
REVOKE ALL ON FUNCTION Sal.SP_IssueDeliveryNote(jsonb, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_IssueDeliveryNote IS
    'Saves one warehouse note of a sale document through the warehouse save and reports it. Called by Sal.SP_SaveDocSellar and Sal.SP_ServiceDocOutCellar.';
