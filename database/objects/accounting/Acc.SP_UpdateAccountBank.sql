-- Writes a stored bank account as the bank accounts window holds it, in the caller's transaction:
-- p_version is the record version of 'acc.accountbank' the window read (Main.Fun_RecordVersion), refused
-- when the account changed since. The balance moves by the change of the opening amount; a currency other
-- than p_stored_valuta (the one the window read) is written only while the treasury's documents have not
-- moved the account, else nothing is written and the result is false. Runs as the caller, so that the
-- table's rights and rules hold as for any writer.
CREATE OR REPLACE FUNCTION Acc.SP_UpdateAccountBank(p_company integer, p_recno integer, p_code text,
                                                    p_group integer, p_number text, p_type integer,
                                                    p_invoice integer, p_term text, p_date_open text,
                                                    p_code_valuta text, p_valuta integer, p_date_variance text,
                                                    p_active integer, p_pos integer, p_rate numeric,
                                                    p_num numeric, p_stored_valuta integer, p_version bigint)
RETURNS boolean LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('acc.accountbank', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Tbl_Acc_DefineAccountBank
       SET CodeAccount = p_code, RNGroupFormal = p_group, NumberAccount = p_number, TypeAccount = p_type,
           IndexInvoice = p_invoice, TermRemoval = p_term, DateOpen = p_date_open, CodeValuta = p_code_valuta,
           RNValuta = p_valuta, DateVariance = p_date_variance, Active = p_active, AttachedPos = p_pos,
           RateValuta = p_rate, Stock = Stock + (p_num - Num), Num = p_num
     WHERE Company = p_company AND RecNo = p_recno
       AND (RNValuta IS NOT DISTINCT FROM p_stored_valuta
            OR NOT (SELECT k.Moved FROM Exr.Fun_KeptStock(Company, 1::smallint, RecNo, RNValuta) k));
    RETURN FOUND;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_UpdateAccountBank(integer, integer, text, integer, text, integer, integer, text, text,
                                                text, integer, text, integer, integer, numeric, numeric, integer,
                                                bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_UpdateAccountBank(integer, integer, text, integer, text, integer, integer, text,
                                                   text, text, integer, text, integer, integer, numeric, numeric,
                                                   integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_UpdateAccountBank IS
    'Writes a stored bank account as its window read and changed it, refused when it changed since; false when its currency may not change. Called by the bank accounts window.';
