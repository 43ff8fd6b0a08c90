-- Saves the counter accounts of an exit (3521-3524, on its header in Tbl_Ass_HeadExport) or a price change
-- (3543, Tbl_Ass_HeadModify), which the posting later builds the voucher from. p: AccRNMoein, one of
-- AccRNOther, AccRNPersona, AccRNCompany, AccRNAccountBank, AccRNCellar, AccRNCostCenter, AccRNProject and
-- the groups AccGroupFormal, AccGroupCostCenter, AccGroupProject. Under the right of the document window's
-- account button; refused once the document's voucher was issued, and accounts a voucher line could not carry.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveDocumentAccount(p_kind integer, p_recno integer, p jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_table text := CASE WHEN p_kind BETWEEN 3521 AND 3524 THEN 'tbl_ass_headexport'
                         WHEN p_kind = 3543 THEN 'tbl_ass_headmodify' END;
    v_advert integer;
BEGIN
    IF v_table IS NULL THEN
        RAISE EXCEPTION 'asset document kind % keeps no counter account here', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE WHEN p_kind = 3543 THEN 3623 ELSE dbo.Fun_Ass_ExportAccountRight(p_kind) END);
    EXECUTE format('SELECT coalesce(h.AdvertNo, 0) FROM %I h WHERE h.Company = $1 AND h.RecNo = $2 AND h.IndexDocument = $3 FOR UPDATE',
                   v_table)
       INTO v_advert USING v_company, p_recno, p_kind;
    IF v_advert IS NULL THEN
        RAISE EXCEPTION '%', 'سند وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_advert > 0 THEN
        RAISE EXCEPTION '%', 'برای این سند حسابداری صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.SP_Ass_CheckCounterAccount(v_company, p, CASE WHEN p_kind IN (3521, 3522) THEN 'حساب هزینه' ELSE 'حساب مقابل' END);
    EXECUTE format(
        'UPDATE %I h SET AccRNMoein = ($1 ->> ''AccRNMoein'')::integer, AccRNPersona = ($1 ->> ''AccRNPersona'')::integer,
                AccRNCompany = ($1 ->> ''AccRNCompany'')::integer, AccRNAccountBank = ($1 ->> ''AccRNAccountBank'')::integer,
                AccRNOther = ($1 ->> ''AccRNOther'')::integer, AccRNCellar = ($1 ->> ''AccRNCellar'')::integer,
                AccRNCostCenter = ($1 ->> ''AccRNCostCenter'')::integer, AccRNProject = ($1 ->> ''AccRNProject'')::integer,
                AccGroupFormal = ($1 ->> ''AccGroupFormal'')::integer, AccGroupCostCenter = ($1 ->> ''AccGroupCostCenter'')::integer,
                AccGroupProject = ($1 ->> ''AccGroupProject'')::integer
          WHERE h.Company = $2 AND h.RecNo = $3', v_table)
        USING p, v_company, p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveDocumentAccount(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveDocumentAccount(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveDocumentAccount IS
    'Saves the counter accounts of an asset exit or price change under its account button''s right, refusing a posted document. Called by fAssSaveDocumentAccount (the account window).';
