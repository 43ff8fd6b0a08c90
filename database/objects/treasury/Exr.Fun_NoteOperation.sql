-- The operation of a received note's step that stands where a received cheque's step has p_operation (the
-- notes' steps book as the cheques' do): 9 and 10 ordinary 19, 11 guarantee 20, its counter 26 28, with a
-- bank 12 21, collected 13 22, came back 14 23, with a lawyer 15 24; the rest (2 the bank, 517 a third
-- party, 511 the receipts' counter account) as they are. p_note false gives p_operation.
CREATE OR REPLACE FUNCTION Exr.Fun_NoteOperation(p_operation integer, p_note boolean)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN NOT p_note THEN p_operation
                ELSE CASE p_operation WHEN 9 THEN 19 WHEN 10 THEN 19 WHEN 11 THEN 20 WHEN 26 THEN 28 WHEN 12 THEN 21
                                      WHEN 13 THEN 22 WHEN 14 THEN 23 WHEN 15 THEN 24 WHEN 512 THEN 511
                                      ELSE p_operation END END
$$;

COMMENT ON FUNCTION Exr.Fun_NoteOperation IS
    'The received note step''s operation for a received cheque step''s. Called by Exr.SP_AutoSendAccountingDocuments.';
