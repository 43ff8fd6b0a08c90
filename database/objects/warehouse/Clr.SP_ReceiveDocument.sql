-- Stores a document received from the head office, in the caller's transaction: the ordinary save (the
-- kind's rights and checks, the number, the stock), then the transfer marks: RefMaster, the head office's
-- key of the header, and each row's DRefMaster and DRegistryKey, by the row's position in p_lines. A head
-- office document is received once (Tbl_Clr_HeadDocument_RefMaster); a second receipt is refused.
-- Rights: 1388 besides the save's own. Result: the new document's RecNo.
CREATE OR REPLACE FUNCTION Clr.SP_ReceiveDocument(p_header jsonb, p_lines jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_ref integer := nullif(p_header ->> 'refmaster', '')::integer;
    v_recno integer;
BEGIN
    v_actor := Clr.Fun_Actor(nullif(p_header ->> 'company', '')::integer);
    PERFORM Clr.SP_RequireRight(1388);
    IF coalesce(v_ref, 0) <= 0 OR coalesce(nullif(p_header ->> 'recno', '')::integer, 0) <> 0 THEN
        RAISE EXCEPTION 'سند دریافتی نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_actor.Company AND d.RefMaster = v_ref) THEN
        RAISE EXCEPTION 'این سند قبلا دریافت شده است' USING ERRCODE = 'unique_violation';
    END IF;
    v_recno := dbo.SP_Clr_SaveDocument(p_header - 'refmaster', p_lines);
    UPDATE Tbl_Clr_HeadDocument d SET RefMaster = v_ref WHERE d.Company = v_actor.Company AND d.RecNo = v_recno;
    UPDATE Tbl_Clr_DetailDocument d
       SET DRefMaster = nullif(l.value ->> 'drefmaster', '')::integer,
           DRegistryKey = nullif(l.value ->> 'dregistrykey', '')::integer
      FROM jsonb_array_elements(p_lines) WITH ORDINALITY AS l(value, line)
     WHERE d.Company = v_actor.Company AND d.RefRecNo = v_recno AND d.Row = l.line;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ReceiveDocument(jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ReceiveDocument(jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ReceiveDocument IS
    'Stores a warehouse document received from the head office with its transfer marks. Called by the document receive window (warehouse/exchange/Unit_Clr_DocumentExchange).';
