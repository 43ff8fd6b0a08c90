-- The name the receipts window shows for a receipt row's kind.
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptKindName(p_kind integer)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT (CASE p_kind WHEN 0 THEN 'اسناد برگشتی فروش' WHEN 1 THEN 'چک' WHEN 2 THEN 'اعلاميه بانکي'
                        WHEN 3 THEN 'صندوق' WHEN 4 THEN 'سفته' WHEN 5 THEN 'مطالبات' WHEN 6 THEN 'مطالبات ابتدای دوره'
                        WHEN 7 THEN 'اعلامیه بدهکار/بستانکار مشتری' WHEN 8 THEN 'تسویه مطالبات' END)::varchar
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReceiptKindName(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReceiptKindName IS
    'Name of a receipt row kind (0 to 8). Called by Sal.SP_ListReceiptAndRefined and the receipts window.';
