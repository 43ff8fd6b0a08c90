-- The transfer states a form's rule may choose, by its family (the first five characters of its code):
-- warehouse documents to their pricing and voucher, purchase documents to confirmation, sale documents to
-- confirmation, vouchers through the ledger's states. RowNo tells apart states of families that share codes.
CREATE OR REPLACE FUNCTION Rep.Fun_AccessStatuses(p_code text)
RETURNS TABLE (RowNo integer, Code integer, Name text) LANGUAGE sql IMMUTABLE AS $$
    SELECT s.RowNo, s.Code, s.Name
      FROM (VALUES (1, 0, ''), (2, 1, 'وضعیت موقت'), (3, 2, 'وضعیت تایید'), (6, 3, 'وضعیت قیمت گزاری'),
                   (8, 5, 'سند حسابداری'), (9, 1, 'یاداشت حسابداری'), (10, 2, 'موقت حسابداری'),
                   (11, 3, 'برسی شده حسابداری'), (12, 4, 'دائم حسابداری')) AS s (RowNo, Code, Name)
     WHERE s.RowNo = ANY (CASE left(coalesce(p_code, ''), 5)
                              WHEN '01004' THEN ARRAY[1, 2, 3]
                              WHEN '01005' THEN ARRAY[1, 2, 3, 6, 8]
                              WHEN '03003' THEN ARRAY[1, 9, 10, 11, 12]
                              WHEN '02009' THEN ARRAY[1, 2, 3]
                              ELSE ARRAY[1] END)
     ORDER BY s.RowNo
$$;
GRANT EXECUTE ON FUNCTION Rep.Fun_AccessStatuses(text) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_AccessStatuses IS
    'The transfer states a form''s server-access rule offers. Called by the server-access window and Rep.SP_CheckAccessServer.';
