-- Saves the factors of a stored temporary sale document, in the caller's transaction: the factors are valued
-- again over the document's stored rows with the choices given (as Sal.SP_BelongTODetailDocument takes them,
-- a row named by its DRecNo; null: the choices its stored factors hold), percentages on top of the factors
-- of lower priority, and written with the gift rows and the header's sums through the sale save itself
-- (Sal.SP_SaveDocument: the edit rights of the user and of the process, the state and every check), so the
-- factor windows and the document save write factors one way. Locked factor rows stay as stored.
-- Refused: a document not found or not visible to the user, one that is not temporary ("سند در وضعیت موقت
-- نمی باشد."), one sold in the shop, and whatever the save refuses (a document whose total would fall below
-- zero among them). p_accept: the questions the user answered Yes, as the save takes them.
-- Result: the save's (RecNo, numbers, status).
CREATE OR REPLACE FUNCTION Sal.SP_SaveBelong(p_recno integer, p_choices jsonb DEFAULT NULL,
                                             p_accept jsonb DEFAULT '[]', p_company integer DEFAULT NULL)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_lines jsonb;
    v_choices jsonb;
    -- Read before the rows: a change in between refuses the save, never lets it through.
    v_version bigint := Main.Fun_RecordVersion('sal.document', v_actor.Company, ARRAY[p_recno::text]);
BEGIN
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno;
    IF NOT FOUND OR NOT Sal.Fun_ProcessRight(h.RefProcess, h.RefForm, 'view') THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    IF coalesce(h.IndexStatus, 0) <> 1 THEN
        PERFORM Sal.SP_RaiseDocumentError('سند در وضعیت موقت نمی باشد.');
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND btrim(d.Des) = 'فروش فروشگاهي') THEN
        PERFORM Sal.SP_RaiseDocumentError('از سند فوق در اسناد فروشگاه استفاده شده است.');
    END IF;
    -- The save names a stored row by its Row; a key that is no sold row of this document names none.
    IF p_choices IS NOT NULL AND jsonb_typeof(p_choices) = 'array' THEN
        SELECT coalesce(jsonb_agg(CASE WHEN c ? 'Key'
                                       THEN c || jsonb_build_object('Key', coalesce(
                                                     (SELECT d.Row FROM Sal.Tbl_DetailDocument d
                                                       WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                                                         AND d.DRecNo = (c ->> 'Key')::integer AND d.IsGift = 0),
                                                     -1))
                                       ELSE c END), '[]')
          INTO v_choices FROM jsonb_array_elements(p_choices) c;
    END IF;
    SELECT coalesce(jsonb_agg(to_jsonb(d) - ARRAY['company', 'refrecno', 'dindexstatus'] ORDER BY d.Row, d.DRecNo),
                    '[]')
      INTO v_lines FROM Sal.Tbl_DetailDocument d WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo;
    RETURN Sal.SP_SaveDocument(to_jsonb(h) || jsonb_build_object('accept', coalesce(p_accept, '[]'::jsonb),
                                                                 'recordversion', v_version),
                               v_lines, v_choices);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveBelong(integer, jsonb, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveBelong(integer, jsonb, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveBelong IS
    'Saves the factors of a stored temporary sale document with the user''s choices through Sal.SP_SaveDocument. Called by SaleDocumentsData::fSaveFactors.';
